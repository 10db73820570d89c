// The named cursor registry.
#include "UserIo/CursorRegistry.h"

#include "Platform/SysCursors.h"
#include "UserIo/CursorTable.h"
#include "UserIo/ToolIcons.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

struct DefaultHotSpot {
    const char* image;
    int16_t x;
    int16_t y;
};

constexpr DefaultHotSpot kDefaultHotSpots[] = {
    {"CURSOR_PLUS.bmp", 8, 7},
    {"CURSOR_ARROW.bmp", 3, 2},
    {"CURSOR_HAND.bmp", 8, 8},
    {"CURSOR_FIST.bmp", 8, 8},
};

bool LessNoCase(const String& a, const String& b) {
    const int n = std::min(a.Length(), b.Length());
    for (int i = 0; i < n; ++i) {
        char16_t x = a[i], y = b[i];
        if (x < 128)
            x = static_cast<char16_t>(std::tolower(x));
        if (y < 128)
            y = static_cast<char16_t>(std::tolower(y));
        if (x != y)
            return x < y;
    }
    return a.Length() < b.Length();
}

String WideName(const char* name) {
    std::u16string wide;
    for (const char* c = name; *c; ++c)
        wide += static_cast<unsigned char>(*c);
    return String(wide.c_str());
}

// Built while the program is loaded, before its entry runs; gone at exit.
CursorRegistry gRegistry;

} // namespace

CursorRegistry* gCursors = &gRegistry;

CursorEntry::~CursorEntry() {
    SYS_DestroyCursor(mHandle);
}

SysCursor* CursorEntry::GetHandle() {
    if (!mHandle)
        mHandle = MakeHandle();
    return mHandle;
}

SysCursor* ResourceCursor::MakeHandle() {
    return SYS_LoadCursorByCode(mId);
}

SysCursor* ComposedCursor::MakeHandle() {
    if (mHotX == -1 || mHotY == -1) {
        int16_t x = 0, y = 0;
        for (const DefaultHotSpot& spot : kDefaultHotSpots) {
            if (mPointerImage && std::strcmp(spot.image, mPointerImage) == 0) {
                x = spot.x;
                y = spot.y;
            }
        }
        if (mHotX == -1)
            mHotX = x;
        if (mHotY == -1)
            mHotY = y;
    }
    const SysBitmap* tool = gToolIcons.GetIcon(mToolImage, 24);
    const SysBitmap* pointer = mPointerImage ? gToolIcons.GetIcon(mPointerImage, 16) : nullptr;
    if (!tool || (mPointerImage && !pointer))
        return nullptr;
    return SYS_MakeCursor(mName, pointer, tool, mHotX, mHotY);
}

SysCursor* ImageCursor::MakeHandle() {
    const SysBitmap* image = gToolIcons.GetIcon(mImage, 0);
    return image ? SYS_MakeCursor(mName, image, nullptr, mHotX, mHotY) : nullptr;
}

CursorRegistry::CursorRegistry() {
    mNames.reserve(400);
    for (int i = 0; i < kResourceCursorCount; ++i)
        Add(new ResourceCursor(kResourceCursors[i].name, kResourceCursors[i].id));
    auto addComposed = [this](const ComposedCursorRow& row) {
        Add(new ComposedCursor(row.name, row.id, row.pointerImage, row.toolImage,
                               static_cast<int16_t>(row.hotX), static_cast<int16_t>(row.hotY)));
    };
    for (int i = 0; i < kComposedCursorsFirst; ++i)
        addComposed(kComposedCursors[i]);
    static const char* const kSpinnerNames[] = {
        "CUR_WaitSpinner1", "CUR_WaitSpinner2",  "CUR_WaitSpinner3",  "CUR_WaitSpinner4",
        "CUR_WaitSpinner5", "CUR_WaitSpinner6",  "CUR_WaitSpinner7",  "CUR_WaitSpinner8",
        "CUR_WaitSpinner9", "CUR_WaitSpinner10", "CUR_WaitSpinner11", "CUR_WaitSpinner12",
    };
    static const char* const kSpinnerImages[] = {
        "SPIN01.bmp", "SPIN02.bmp", "SPIN03.bmp", "SPIN04.bmp", "SPIN05.bmp", "SPIN06.bmp",
        "SPIN07.bmp", "SPIN08.bmp", "SPIN09.bmp", "SPIN10.bmp", "SPIN11.bmp", "SPIN12.bmp",
    };
    for (int i = 0; i < 12; ++i)
        Add(new ImageCursor(kSpinnerNames[i], 421 + i, kSpinnerImages[i], 0, 0));
    for (int i = kComposedCursorsFirst; i < kComposedCursorCount; ++i)
        addComposed(kComposedCursors[i]);
    std::stable_sort(mNames.begin(), mNames.end(),
                     [](const auto& a, const auto& b) { return LessNoCase(a.first, b.first); });
}

CursorRegistry::~CursorRegistry() {
    for (auto& entry : mNames)
        delete entry.second;
    mNames.clear();
    mIds.clear();
}

int16_t CursorRegistry::Add(CursorEntry* entry) {
    if (!entry)
        return 0;
    if (mIds.count(entry->Id())) {
        delete entry;
        return 0;
    }
    mNames.emplace_back(WideName(entry->Name()), entry);
    mIds.emplace(entry->Id(), entry);
    return 1;
}

CursorEntry* CursorRegistry::Find(int32_t id, String* name) const {
    auto found = mIds.find(id);
    if (found == mIds.end())
        return nullptr;
    if (name)
        *name = WideName(found->second->Name());
    return found->second;
}

SysCursor* CursorRegistry::GetHandle(int32_t id) {
    CursorEntry* entry = Find(id);
    return entry ? entry->GetHandle() : nullptr;
}

SysCursor* CursorRegistry::SetCursor(int32_t id) {
    CursorEntry* entry = Find(id);
    if (!entry)
        return nullptr;
    return SYS_SetCursor(entry->GetHandle());
}

SysCursor* CursorRegistry::SetCursorHandle(SysCursor* handle) {
    return SYS_SetCursor(handle);
}

void CursorRegistry::PreloadSpinner() {
    for (int32_t id = 421; id <= 432; ++id)
        GetHandle(id);
}
