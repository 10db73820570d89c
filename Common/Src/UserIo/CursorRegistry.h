// The named cursor registry: every cursor of the program under a name and an id, registered when the
// program is loaded and made on first use. Entries come from the cursor resources or the system, are
// composed of a pointer image and a tool image, or are made of one image (the wait-spinner frames).
#pragma once

#include "Foundation/String.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

struct SysCursor;

class CursorEntry {
public:
    CursorEntry(const char* name, int32_t id) : mName(name), mId(id) {}
    virtual ~CursorEntry();
    CursorEntry(const CursorEntry&) = delete;
    CursorEntry& operator=(const CursorEntry&) = delete;

    // The native cursor, made on first use; null while it cannot be made (tried again next time).
    SysCursor* GetHandle();
    const char* Name() const { return mName; }
    int32_t Id() const { return mId; }

protected:
    virtual SysCursor* MakeHandle() = 0;

    const char* mName;
    int32_t mId;
    SysCursor* mHandle = nullptr;
};

class ResourceCursor : public CursorEntry {
public:
    using CursorEntry::CursorEntry;

protected:
    SysCursor* MakeHandle() override;
};

class ComposedCursor : public CursorEntry {
public:
    ComposedCursor(const char* name, int32_t id, const char* pointerImage, const char* toolImage,
                   int16_t hotX, int16_t hotY)
        : CursorEntry(name, id), mPointerImage(pointerImage), mToolImage(toolImage), mHotX(hotX),
          mHotY(hotY) {}
    int16_t HotX() const { return mHotX; }
    int16_t HotY() const { return mHotY; }
    const char* PointerImage() const { return mPointerImage; }
    const char* ToolImage() const { return mToolImage; }

protected:
    // The tool image at 24 pixels under the pointer image at 16; a hot spot coordinate of -1 becomes
    // the pointer image's default and is kept.
    SysCursor* MakeHandle() override;

private:
    const char* mPointerImage;
    const char* mToolImage;
    int16_t mHotX;
    int16_t mHotY;
};

class ImageCursor : public CursorEntry {
public:
    ImageCursor(const char* name, int32_t id, const char* image, int16_t hotX, int16_t hotY)
        : CursorEntry(name, id), mImage(image), mHotX(hotX), mHotY(hotY) {}

protected:
    SysCursor* MakeHandle() override;

private:
    const char* mImage;
    int16_t mHotX;
    int16_t mHotY;
};

class CursorRegistry {
public:
    // Registers every cursor of the program.
    CursorRegistry();
    // Destroys every made cursor and deletes the entries.
    ~CursorRegistry();
    CursorRegistry(const CursorRegistry&) = delete;
    CursorRegistry& operator=(const CursorRegistry&) = delete;

    // Takes the entry; 1 when it is reachable by name and id, else 0 (an id already present is refused
    // and the entry deleted).
    int16_t Add(CursorEntry* entry);
    // The entry of the id, or null; its name is copied into `name` when both are given.
    CursorEntry* Find(int32_t id, String* name = nullptr) const;
    // The native cursor of the id (made on first use), or null for an id that is not registered.
    SysCursor* GetHandle(int32_t id);
    // Shows the id's cursor; the cursor shown before, or null (and nothing changes) for an unknown id.
    SysCursor* SetCursor(int32_t id);
    SysCursor* SetCursorHandle(SysCursor* handle);
    // Makes the wait-spinner frames (ids 421 to 432) ahead of their first use.
    void PreloadSpinner();
    // The entries sorted by name, ignoring case.
    const std::vector<std::pair<String, CursorEntry*>>& Names() const { return mNames; }

private:
    std::vector<std::pair<String, CursorEntry*>> mNames;
    std::map<int32_t, CursorEntry*> mIds;
};

extern CursorRegistry* gCursors;
