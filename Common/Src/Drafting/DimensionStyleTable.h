// The table of named dimension styles: the eleven drafting standards of the shipped "SysDimen.ini" and
// the user's own styles of "StdDim.ini", in load order.
#pragma once

#include "Drafting/DimensionStyle.h"
#include "Foundation/DynArray.h"
#include "Foundation/String.h"

class IniSnapshot;

struct DimensionStyleEntry {
    int16_t editable = 0; // the user may change or delete the style
    DimensionStyle style;
};

// Every change is written at once to the user's "StdDim.ini"; the shipped file is only ever read.
class DimensionStyleTable {
public:
    // Loads the installed files: the shipped standards and styles, then the user's styles.
    DimensionStyleTable();
    // Loads from the given files; either may be null (its styles are then missing).
    DimensionStyleTable(const char16_t* shippedPath, const char16_t* userPath);

    int GetCount() const { return mEntries.GetCount(); }
    // The entry at a position from 0, or null.
    DimensionStyleEntry* At(int position) const;
    // The first entry whose style name equals the name ignoring case, or of that index; null when none.
    DimensionStyleEntry* FindByName(const char16_t* name, int* position) const;
    DimensionStyleEntry* FindByIndex(int16_t index, int* position) const;

    // A standard with its built-in values, then the section of that name in the file when it has one;
    // standards are never editable. The display name (or the section name) becomes the style's name.
    int AddStandard(int16_t index, const char16_t* displayName, const char16_t* section,
                    const char16_t* path);
    // The styles that section "Index" of the file names. Styles of a read-only file are not editable;
    // a name without a section of its own is dropped (and, in a file the user owns, taken off the
    // index). Answers whether a file was given; the number added goes to *count.
    int LoadUserStyles(const char16_t* path, bool readOnly, int* count = nullptr);

    // Appends a copy unless a style of that name exists; 1 when added.
    int Add(const DimensionStyleEntry& entry);
    // As Add, giving the copy the next free index.
    int AddUnique(const DimensionStyleEntry& entry);
    // The smallest index from the entry count + 1 up that no entry uses.
    int16_t NextFreeIndex() const;

    // Replaces the entry at the position and saves it; 1 when both succeeded.
    int UpdateStyle(int position, const DimensionStyleEntry& entry);
    // Writes the entry into the user's file (the file given, unless that is the shipped one).
    int SaveStyle(const DimensionStyleEntry& entry, const char16_t* path = nullptr) const;
    // Removes the style from the user's file and from the table; 1 when it was there.
    int DeleteStyle(int position);
    int DeleteStyleByIndex(int16_t index);
    // The index of the first style that Equals the given one; 0 when none.
    int16_t IndexOfMatchingStyle(const DimensionStyle& style) const;

    const String& UserPath() const { return mUserPath; }

private:
    void Load(const char16_t* shippedPath, const char16_t* userPath);
    // The same over a file read once; `path` is the file's own, where a stale index name is taken off.
    int AddStandard(int16_t index, const char16_t* displayName, const char16_t* section,
                    const IniSnapshot& file);
    int LoadUserStyles(const IniSnapshot& file, const char16_t* path, bool readOnly, int* count);

    DynArray mEntries{int(sizeof(DimensionStyleEntry)), 10};
    String mShippedPath;
    String mUserPath;
};

// Made by the dimension tools' start-up; null before.
extern DimensionStyleTable* gDimensionStyleTable;
// Marks the fonts of the font list that are current or used by a text or dimension of the drawing, as
// the Fonts menu shows them; the styles themselves carry no such mark.
void RefreshStyleInUseFlags();
