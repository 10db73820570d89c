// The sorted list of the files of a folder that match a set of patterns (templates, symbols, skins,
// hatch libraries and similar lists).
#pragma once

#include "Foundation/DynArray.h"
#include "Foundation/String.h"

#include <cstdint>

// Each entry is one file name without folder, at most 255 UTF-16 characters and a terminator.
class FolderFileList : public DynArray {
public:
    static constexpr int kEntryChars = 256;

    // From a folder, or from a folder kind of the installation folders; patterns are separated by "|"
    // and each is appended to "*" (so ".ini" and "*.ini" both find every file ending in .ini).
    FolderFileList(const char16_t* folder, const char16_t* patterns, bool rescan);
    FolderFileList(int16_t folderKind, const char16_t* patterns, bool rescan);
    ~FolderFileList() override = default;

    // Marks the list for a rescan, takes the new folder and patterns and lets a full list grow by twice
    // its count; the entries are cleared by the next rescan.
    void Reset(const char16_t* folder, const char16_t* patterns, bool rescan);
    // An empty folder (or missing patterns) is refused; a change marks the list for a rescan, which
    // happens at once with the flag.
    bool SetFolder(const char16_t* folder, bool rescan);
    bool SetPatterns(const char16_t* patterns, bool rescan);
    // Lists the folder again when needed (or forced); true when files were found.
    bool Rescan(bool force);
    // False for an index out of range.
    bool GetName(int index, String& out) const;
    bool GetFullPath(int index, String& out) const;
    // Orders the entries ignoring case.
    virtual void Sort();

    int16_t rescanNeeded = 1;
    int16_t reserved = 0;
    String folder;
    String patterns;
};

// Compares two file names ignoring case (a qsort comparison of two entries).
int CompareFileNames(const void* a, const void* b);
