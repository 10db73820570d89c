// The in-memory ini store: reading the file into ordered maps, writing it back whole, and the
// reference counting that decides when it is written.
#include "Foundation/IniStore.h"

#include "Foundation/IniLines.h"
#include "Foundation/ScratchFile.h"
#include "Foundation/StringTable.h"
#include "Foundation/TextCompare.h"
#include "Tools/Calculator.h"

#include <cmath>
#include <sys/stat.h>

namespace {

// Keeps a whole settings file in memory, so that value reads are lookups and many changes can
// share one write. A value read first calls Load, which reads the file again only when its write
// time differs from the one remembered. PutString edits the maps through SetValue, notes the
// change in mPending and leaves the writing to the last Release. After a reload the pending
// changes are replayed over the new content, so what other programs wrote to other keys survives.
// Reading a value may itself write, since ResolveStoredStringRef stores texts it finds lacking.
constexpr char16_t kEnglish[] = u"Strings_English";

} // namespace

bool GetFileTimes(const char16_t* path, int64_t* created, int64_t* accessed, int64_t* written) {
    const std::string native = NativePath(path);
    struct stat info {};
    if (native.empty() || ::stat(native.c_str(), &info) != 0)
        return false;
    // Seconds between 1601-01-01 and 1970-01-01.
    constexpr int64_t kEpochShift = 11644473600LL;
    // Counts steps of 100 nanoseconds from 1601: a time of 0 seconds gives 116444736000000000.
    auto fileTime = [](const struct timespec& t) {
        return (static_cast<int64_t>(t.tv_sec) + kEpochShift) * 10000000 + t.tv_nsec / 100;
    };
    if (created)
        *created = fileTime(info.st_ctim);
    if (accessed)
        *accessed = fileTime(info.st_atim);
    if (written)
        *written = fileTime(info.st_mtim);
    return true;
}

// Compares instead of subtracting, as the difference of two 64-bit times need not fit the int
// answered.
int CompareFileTimes(int64_t a, int64_t b) {
    return a < b ? -1 : a > b ? 1 : 0;
}

IniStore::IniStore(const char16_t* path, int16_t takeRef) {
    Open(path, takeRef);
}

IniStore::IniStore() = default;

IniStore::~IniStore() {
    Release();
}

// The path and the reference count stay. With a last write time of 0, the next Load reads the file
// instead of taking the store as current.
void IniStore::Reset() {
    mSections.clear();
    mOrder.clear();
    mPending.clear();
    mDirty = 0;
    mLastWriteTime = 0;
}

bool IniStore::Open(const char16_t* path, int16_t takeRef) {
    if (!path)
        return false;
    // Must come before the path changes: if this drops the last reference, pending changes still
    // go to the old file.
    Release();
    mPath = path;
    // A fresh start on the new file: nothing of the previous one may be written into it.
    Reset();
    if (takeRef)
        AddRef();
    // With a reference the file has normally just been read by AddRef, and this call only compares
    // times; without one the read is forced. After a failure the path stays set and the store is
    // empty.
    return Load(!takeRef);
}

bool IniStore::AddRef() {
    // Only the step from 0 to 1 looks at the file here; further references share what is in
    // memory.
    if (++mRefCount != 1)
        return false;
    Load(false);
    // Changes that an earlier write-back failed to store stay marked, so they are written next time.
    if (mPending.empty())
        mDirty = 0;
    return true;
}

bool IniStore::Release() {
    const bool wasDirty = mDirty != 0;
    bool written = true;
    // The count is tested first so that a Release without a reference cannot take it below 0. When
    // Save fails, mDirty and mPending are kept for the next write-back.
    if (mRefCount > 0 && --mRefCount == 0 && mDirty) {
        written = Save();
        if (written) {
            mDirty = 0;
            mPending.clear();
        }
    }
    // While other references remain the answer is false, even with changes waiting.
    return wasDirty && mRefCount == 0 && written;
}

void IniStore::AddToOrder(const String& section) {
    for (const OrderItem& item : mOrder) {
        // The first place and spelling of a section win. Comments are passed over, so one with the
        // same text does not hide a section.
        if (!item.comment && CompareStringsNoCase(item.text.Text(), section.Text()) == 0)
            return;
    }
    mOrder.push_back({false, section});
}

bool IniStore::Load(bool force) {
    int64_t written = 0;
    if (mPath.IsEmpty() || !GetFileTimes(mPath.Text(), nullptr, nullptr, &written))
        return false;
    // Any difference counts, not just a later time, so a file replaced by an older copy is read
    // too. The time was taken before the file is opened: a write during the read leaves another
    // time on disk and leads to a new read.
    if (!force && written == mLastWriteTime)
        return true;

    std::FILE* file = std::fopen(NativePath(mPath.Text()).c_str(), "rb");
    if (!file)
        return false;
    // Read into a fresh store, so that a failed read keeps what was there.
    SectionMap sections;
    std::vector<OrderItem> order;
    // AddToOrder and SetValue fill the members, so the old content waits in the locals until the
    // read has succeeded.
    mSections.swap(sections);
    mOrder.swap(order);
    String current;
    std::string bytes;
    String line;
    for (bool first = true; ReadIniByteLine(file, bytes); first = false) {
        // Another program may have saved the file with a UTF-8 mark; it is not part of the text.
        if (first && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
            bytes.erase(0, 3);
        DecodeIniBytes(bytes, line);
        line.TrimLeftChars(u" ");
        if (line.IsEmpty())
            continue;
        if (line[0] == u';') {
            mOrder.push_back({true, line});
        } else if (line[0] == u'[') {
            // A header without "]" is skipped and the entries below it go on into the section
            // before. After "[]" the name is empty, and entries are dropped until the next header.
            const int close = line.Find(u']', 1);
            if (close < 0)
                continue;
            current = line.Mid(1, close - 1);
            AddToOrder(current);
        } else {
            // Only the first "=" divides, and blanks around it stay: "a = b=c" gives the key "a "
            // and the value " b=c".
            const int equals = line.Find(u'=');
            if (current.IsEmpty() || equals < 0)
                continue;
            // A repeated key keeps its last value, and repeated sections merge into one. SetValue
            // is called directly, so reading marks nothing as changed.
            SetValue(current.Text(), line.Mid(0, equals).Text(), line.Mid(equals + 1, line.Length()).Text());
        }
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        mSections.swap(sections);
        mOrder.swap(order);
        return false;
    }
    mLastWriteTime = written;
    for (const PendingChange& change : mPending)
        Replay(change);
    return true;
}

bool IniStore::Save() {
    if (mPath.IsEmpty())
        return false;
    std::string bytes;
    bool encoded = true;
    auto put = [&](const String& text) {
        // One text that cannot be encoded keeps the flag false whatever follows, and then nothing
        // is written.
        encoded = EncodeIniText(text, kIniEncodingNarrow, bytes) && encoded;
    };
    // Comments hold a place among the sections, not among the keys: "[A]", "x=1", "; note", "y=2"
    // is written as the section with both keys, followed by the note.
    for (const OrderItem& item : mOrder) {
        if (item.comment) {
            put(item.text);
            put(kCrLf);
            continue;
        }
        // A name without a map is a removed section or a header that never had an entry; neither
        // is written.
        const auto section = mSections.find(item.text);
        if (section == mSections.end())
            continue;
        put(u"[" + section->first + u"]\r\n");
        for (const auto& [key, value] : section->second) {
            put(key);
            put(u"=");
            put(value);
            put(kCrLf);
        }
        put(kCrLf);
    }
    if (!encoded)
        return false;

    ScratchFile output;
    if (!output.Create(mPath.Text(), u"scratch.ini") || !output.Write(bytes) || !output.Commit())
        return false;
    // The store now matches the file: the next read need not read it again.
    GetFileTimes(mPath.Text(), nullptr, nullptr, &mLastWriteTime);
    return true;
}

// Answers true only when the content changed. A refused text, the removal of something absent and
// an equal value all answer false, so PutString marks nothing for writing. Line ends are refused
// because the rest of the text would be read back as a line of its own.
bool IniStore::SetValue(const char16_t* section, const char16_t* key, const char16_t* value) {
    if (!section || HasLineEnd(section) || HasLineEnd(key) || HasLineEnd(value))
        return false;
    const String name(section);
    auto found = mSections.find(name);
    if (!key) {
        if (found == mSections.end())
            return false;
        mSections.erase(found); // its place in the order stays, should it come back
        return true;
    }
    if (!value) {
        if (found == mSections.end())
            return false;
        // Removing the last key leaves the section with an empty map, so HasSection still finds it
        // and Save writes its header.
        return found->second.erase(String(key)) != 0;
    }
    if (found == mSections.end()) {
        found = mSections.emplace(name, KeyMap()).first;
        AddToOrder(name);
    }
    const auto [entry, added] = found->second.emplace(String(key), String(value));
    if (added)
        return true;
    if (entry->second == value)
        return false;
    entry->second = value;
    return true;
}

void IniStore::Replay(const PendingChange& change) {
    if (change.clear) {
        mSections.clear();
        mOrder.clear();
        return;
    }
    // The flags bring back the null arguments, which mean removal, as distinct from empty texts.
    SetValue(change.section.Text(), change.hasKey ? change.key.Text() : nullptr,
             change.hasValue ? change.value.Text() : nullptr);
}

// When the caller holds no reference, AddRef brings the store up to date and Release writes the
// change at once; otherwise it waits for the last Release. False can therefore also mean a change
// that was accepted but is not yet written.
bool IniStore::PutString(const char16_t* section, const char16_t* key, const char16_t* value) {
    AddRef();
    if (SetValue(section, key, value)) {
        mDirty = 1;
        mPending.push_back(
            {false, key != nullptr, value != nullptr, String(section), String(key), String(value)});
    }
    return Release();
}

bool IniStore::PutBool(const char16_t* section, const char16_t* key, bool value) {
    return PutString(section, key, value ? u"TRUE" : u"FALSE");
}

bool IniStore::PutPair(const char16_t* section, const char16_t* key, int32_t first, int32_t second) {
    // The temporary String lives until PutString returns, which keeps the text pointer valid
    // during the call.
    return PutString(section, key, String().Format(u"%d,%d", first, second).Text());
}

bool IniStore::PutRect(const char16_t* section, const char16_t* key, int32_t left, int32_t top, int32_t right,
                       int32_t bottom) {
    return PutString(section, key, String().Format(u"%d,%d,%d,%d", left, top, right, bottom).Text());
}

// Writes nothing by itself; that is left to the last Release. The clearing stands first in
// mPending, so a replay empties the reread content before it applies later changes.
void IniStore::Clear() {
    mSections.clear();
    mOrder.clear();
    mDirty = 1;
    // Whatever was pending before is gone with the content.
    mPending.clear();
    mPending.push_back({true, false, false, String(), String(), String()});
}

// Asks the maps as they stand, without a Load, so a change of the file since the last read is not
// seen.
bool IniStore::HasSection(const char16_t* name) const {
    return name && *name && mSections.count(String(name)) != 0;
}

// The pointer leads into the map and is lost when the entry is removed or a Load replaces the
// content. Copy the text before any call that may do so.
const String* IniStore::Find(const String& section, const String& key) const {
    const auto found = mSections.find(section);
    if (found == mSections.end())
        return nullptr;
    const auto entry = found->second.find(key);
    return entry == found->second.end() ? nullptr : &entry->second;
}

String IniStore::GetValue(const char16_t* section, const char16_t* key, const char16_t* defaultText,
                          int16_t* usedDefault) {
    Load(false);
    if (usedDefault)
        *usedDefault = 0;
    // A copy, since resolving may change the maps. A default is resolved like a stored text. With
    // a null section or key the default is answered while *usedDefault stays 0.
    String result(defaultText);
    if (section && key) {
        const String* stored = Find(String(section), String(key));
        if (stored)
            result = *stored;
        if (usedDefault)
            *usedDefault = stored == nullptr;
    }
    return ResolveStoredStringRef(result);
}

int32_t IniStore::GetString(const char16_t* section, const char16_t* key, const char16_t* defaultText,
                            String* out, int16_t* usedDefault) {
    const String value = GetValue(section, key, defaultText, usedDefault);
    if (!out)
        return value.Length();
    *out = value;
    return out->Length();
}

bool IniStore::GetBool(const char16_t* section, const char16_t* key, int16_t defaultValue,
                       int16_t* usedDefault) {
    const String value = GetValue(section, key, u"", usedDefault);
    // A value stored as an empty text gives the default too, though *usedDefault is then 0.
    if (value.IsEmpty())
        return defaultValue != 0;
    return IniTextIsTrue(value);
}

// The arrays hold four parts, so `count` must not exceed 4.
bool IniStore::NumberTuple(const char16_t* section, const char16_t* key, int count, int16_t unit,
                           int32_t* outs) {
    const String value = GetValue(section, key, u"");
    String tokens[4];
    if (value.IsEmpty() || !SplitIniTuple(value, u", ", count, tokens))
        return false;
    double numbers[4];
    for (int i = 0; i < count; ++i) {
        if (!EvaluateExpression(tokens[i].Text(), &numbers[i], unit) || !std::isfinite(numbers[i]) ||
            std::fabs(numbers[i]) > kMaxIniCoordinate)
            return false;
    }
    // Stored only once every part has passed, so a failure leaves `outs` untouched. Parts are cut
    // toward zero: "1.9, -2.9" gives 1 and -2.
    for (int i = 0; i < count; ++i)
        outs[i] = TruncateToInt32(numbers[i]);
    return true;
}

bool IniStore::GetPair(const char16_t* section, const char16_t* key, int32_t* first, int32_t* second) {
    int32_t numbers[2];
    if (!first || !second || !NumberTuple(section, key, 2, 1, numbers))
        return false;
    *first = numbers[0];
    *second = numbers[1];
    return true;
}

bool IniStore::GetRect(const char16_t* section, const char16_t* key, int32_t* left, int32_t* top,
                       int32_t* right, int32_t* bottom) {
    // The local array keeps the caller's four values unchanged unless the whole tuple is good.
    int32_t numbers[4];
    if (!left || !top || !right || !bottom || !NumberTuple(section, key, 4, -1, numbers))
        return false;
    *left = numbers[0];
    *top = numbers[1];
    *right = numbers[2];
    *bottom = numbers[3];
    return true;
}

// "@CSTR" and a number is that numbered text; "@ISTR" and a number (with an optional ":" and a fallback)
// is a text kept in this store under the string table's language, filled from the English section
// (or the fallback) for translators when the language lacks it.
String IniStore::ResolveStoredStringRef(const String& text) {
    if (text.IsEmpty() || text[0] != u'@')
        return text;
    String rest(text);
    rest.Trim();
    const bool numbered = EqualsNoCase(rest.Text(), u"@CSTR", 5);
    if (!numbered && !EqualsNoCase(rest.Text(), u"@ISTR", 5))
        return text;
    rest.RemoveLeft(5);
    rest.ReplaceAll(u" ", u"");
    String fallback;
    bool hasFallback = false;
    if (!numbered) {
        // The first colon divides: "@ISTR 12:Save" leaves "12" in `rest` and "Save" as the
        // fallback. The flag tells an empty fallback from none.
        const int colon = rest.Find(u':');
        if (colon >= 0) {
            hasFallback = true;
            fallback = rest.Mid(colon + 1, rest.Length());
            rest.Truncate(colon);
        }
    }
    int32_t n = 0;
    // A reference whose number cannot be read, or is 0, is answered as the plain text it was.
    if (!EvaluateTextNumber(rest, &n))
        return text;
    if (numbered)
        return StringRef(static_cast<uint32_t>(n)).GetString();

    const String language(gStringTable ? gStringTable->GetLanguage(nullptr, 0) : kEnglish);
    // The evaluated number is the key, so "@ISTR 1 2" and "@ISTR 12" share one entry.
    const String number = String().Format(u"%lu", static_cast<uint32_t>(n));
    // The stored texts are taken as they stand: resolving them again could loop on a text that
    // refers to itself.
    const String* stored = Find(language, number);
    // An empty stored text counts as lacking, and the search goes on.
    if (stored && !stored->IsEmpty())
        return *stored;
    const bool english = EqualsNoCase(language.Text(), kEnglish, -1);
    if (!english) {
        stored = Find(String(kEnglish), number);
        // Copied before PutString, whose Load could replace the map that `stored` points into.
        // With 7 in neither section, "@ISTR 7:Save" stores "Save" under the language and answers
        // it; without a fallback the text is "7".
        const String value = stored ? *stored : hasFallback ? fallback : rest;
        PutString(language.Text(), number.Text(), value.Text());
        return value;
    }
    if (hasFallback)
        return fallback;
    // In English a fallback is answered without being stored; only a number without one is
    // written, with its own digits as the text.
    PutString(language.Text(), number.Text(), rest.Text());
    return rest;
}
