// The hatch pattern library: collections, groups and patterns read from the library files of the
// installation's hatch folder, merged by key across files.
#pragma once

#include "Drafting/HatchPattern.h"
#include "Foundation/DynArray.h"

#include <cstdint>

struct HatchLibraryList;

// One entry of a level: a collection or group (with children) or a pattern.
struct HatchLibraryEntry {
    HatchLibraryList* owner;
    char16_t key[kHatchNameChars];
    char16_t displayName[kHatchNameChars];
    HatchLibraryList* children; // owned
    HatchPattern* pattern;      // owned
};

struct HatchLibraryList {
    HatchLibraryList();
    ~HatchLibraryList();
    HatchLibraryList(const HatchLibraryList&) = delete;
    HatchLibraryList& operator=(const HatchLibraryList&) = delete;

    int Count() const { return entries.GetCount(); }
    HatchLibraryEntry* Entry(int index) const { return static_cast<HatchLibraryEntry*>(entries.At(index)); }
    // Deletes every entry with its child list and pattern.
    void Clear();

    // Whether an entry with the key (letter case ignored) is present, and its index.
    static int16_t FindEntry(const HatchLibraryList* list, const char16_t* key, int* index);
    // The entry copied into out; null past the end.
    static HatchLibraryEntry* CopyEntry(const HatchLibraryList* list, int index, HatchLibraryEntry& out);
    // Depth first through the list and its children: the first pattern entry with the key.
    static int16_t FindPattern(const HatchLibraryList* list, const char16_t* key, HatchLibraryEntry& found);

    DynArray entries; // HatchLibraryEntry by value
    char16_t name[kHatchNameChars];
    int32_t selected = 0;
    HatchLibraryList* parent = nullptr;
    int32_t indexInParent = -1;
};

namespace HatchPatternFile {
// Reads one level (depth 3 collections, 2 groups, 1 patterns) of section into the list; 1 when an
// entry was appended.
int16_t Load(HatchLibraryList* list, const char16_t* section, const char16_t* path, int depth);
} // namespace HatchPatternFile

// Reads every library file of the hatch folder, in sorted order, into the list (the root when none
// is given), emptied first unless keep is set; 1 when a file added a collection.
int16_t LoadHatchLibrary(HatchLibraryList* list = nullptr, bool keep = false);
// Reads the library files of a folder; what LoadHatchLibrary does for the installation's.
int16_t LoadHatchLibraryFrom(HatchLibraryList* list, const char16_t* folder, bool keep);

extern HatchLibraryList gHatchLibrary;
