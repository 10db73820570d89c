// The in-memory store of one settings file: sections and keys compared ignoring case, comments and the
// order of sections kept, the file read again when it changed on disk and written back in UTF-8 when
// the last reference is dropped. The dialog descriptions and the cross-reference files keep theirs here.
#pragma once

#include "Foundation/String.h"
#include "Foundation/WideText.h"

#include <cstdint>
#include <map>
#include <vector>

// Orders names and keys as their upper-cased texts, so that Window, WINDOW and window are one entry.
struct IniNoCaseLess {
    bool operator()(const String& a, const String& b) const {
        return CompareStringsNoCase(a.Text(), b.Text()) < 0;
    }
};

// The largest window position or size a settings file may give: far beyond any screen.
constexpr int32_t kMaxIniCoordinate = 1000000;

class IniStore {
public:
    using KeyMap = std::map<String, String, IniNoCaseLess>;
    using SectionMap = std::map<String, KeyMap, IniNoCaseLess>;

    // An empty store, opened on `path` (see Open).
    IniStore(const char16_t* path, int16_t takeRef);
    // An empty store without a file, to be opened later.
    IniStore();
    // Drops one reference (writing the file when it was the last one of a changed store).
    ~IniStore();
    IniStore(const IniStore&) = delete;
    IniStore& operator=(const IniStore&) = delete;

    // Drops a reference held on a previous file, empties the store and reads `path`. With `takeRef` the
    // caller holds a reference, so that changes are written once, when it is released; without one
    // every change is written at once. False for a null path or a file that could not be read.
    bool Open(const char16_t* path, int16_t takeRef);
    // Takes a reference; true for the first one, which reads the file again when it changed on disk.
    bool AddRef();
    // Drops a reference; the last one writes a changed store. True when the store was changed, no
    // reference remains and nothing failed to be written.
    bool Release();

    // Reads the file: always with `force`, else only when its last-write time changed. Changes not yet
    // written are applied again over what was read, so that neither side is lost. False when the file
    // is missing or cannot be read; the content is then kept as it was.
    bool Load(bool force);
    // Writes the whole store to the file, replacing it in one step. False when that failed: the file is
    // then as it was and the store stays changed.
    bool Save();

    // Sets a value; a null key removes the section, a null value the key. True when the content changed.
    // Texts holding a line end are refused, as they would become lines of their own in the file.
    bool SetValue(const char16_t* section, const char16_t* key, const char16_t* value);
    // SetValue under a temporary reference: written at once unless a reference is held. Answers Release.
    bool PutString(const char16_t* section, const char16_t* key, const char16_t* value);
    bool PutBool(const char16_t* section, const char16_t* key, bool value);
    bool PutPair(const char16_t* section, const char16_t* key, int32_t first, int32_t second);
    bool PutRect(const char16_t* section, const char16_t* key, int32_t left, int32_t top, int32_t right,
                 int32_t bottom);

    // The value (numbered-text references resolved), or the default with *usedDefault = 1 when the
    // section or key is missing. The file is read again first when it changed on disk.
    String GetValue(const char16_t* section, const char16_t* key, const char16_t* defaultText,
                    int16_t* usedDefault = nullptr);
    // GetValue into `out`; answers its length.
    int32_t GetString(const char16_t* section, const char16_t* key, const char16_t* defaultText, String* out,
                      int16_t* usedDefault = nullptr);
    // True for "1" or "TRUE" in any case, false for other texts; an empty value gives the default.
    bool GetBool(const char16_t* section, const char16_t* key, int16_t defaultValue,
                 int16_t* usedDefault = nullptr);
    // Two (four) numbers separated by commas or blanks, through the calculator: a pair in inches, a
    // rectangle in the drawing's unit, truncated toward zero. The outs change only on success. They are
    // window geometry: a number beyond +-kMaxIniCoordinate (or not finite) fails, so that sums of a
    // position and a size stay within 32 bits.
    bool GetPair(const char16_t* section, const char16_t* key, int32_t* first, int32_t* second);
    bool GetRect(const char16_t* section, const char16_t* key, int32_t* left, int32_t* top, int32_t* right,
                 int32_t* bottom);

    // Empties the store and marks it changed, so that the next write-back holds only what is put after.
    void Clear();
    bool HasSection(const char16_t* name) const;

    const String& GetPath() const { return mPath; }
    bool IsDirty() const { return mDirty != 0; }
    int32_t GetRefCount() const { return mRefCount; }

private:
    // One line of the written file besides the entries: a comment, or the place of a section.
    struct OrderItem {
        bool comment;
        String text;
    };
    // A change not yet written, replayed over a fresh read of the file.
    struct PendingChange {
        bool clear;
        bool hasKey;
        bool hasValue;
        String section;
        String key;
        String value;
    };

    void Reset();
    void AddToOrder(const String& section);
    void Replay(const PendingChange& change);
    bool NumberTuple(const char16_t* section, const char16_t* key, int count, int16_t unit, int32_t* outs);
    String ResolveStoredStringRef(const String& text);
    const String* Find(const String& section, const String& key) const;

    String mPath;
    int64_t mLastWriteTime = 0;
    std::vector<OrderItem> mOrder;
    SectionMap mSections;
    int32_t mRefCount = 0;
    int16_t mDirty = 0;
    std::vector<PendingChange> mPending;
};

// The file's creation (status-change here), access and last-write times in 100-nanosecond units since
// 1601, as the settings files have always stored them. False when they cannot be read (missing file).
bool GetFileTimes(const char16_t* path, int64_t* created, int64_t* accessed, int64_t* written);
// -1, 0 or 1 as a is earlier than, equal to or later than b.
int CompareFileTimes(int64_t a, int64_t b);
