// The font list and the conversions between font names and the font ids of the platform's fonts.
#pragma once

#include <cstdint>
#include <vector>

class DrawingEntity;
class String;

struct FontListEntry {
    char16_t name[80] = {}; // the face name, at most 79 characters
    int16_t fontId = 0;
    uint8_t isTrueType = 0;
    uint8_t inUse = 0;
};

// Entry 0 the user-interface font, 1 the stroke font "Plotter", then the installed families; the
// platform layer fills it at start-up (SYS_BuildFontList).
class FontList {
public:
    int Count() const;
    // Entry i from 0; null outside the list.
    FontListEntry* At(int i);
    // Appends an entry; the name is cut to 79 characters, a null name stored empty.
    void Add(const char16_t* name, int id, int isTrueType, int inUse);
    // The first entry named one of `names`, or null.
    FontListEntry* FindFirstOf(const char16_t* names, int includeAll);
    void Clear() { mEntries.clear(); }
    FontListEntry* Entries() { return mEntries.data(); }

private:
    std::vector<FontListEntry> mEntries;
};

// The fonts the program knows; null before start-up loads them.
extern FontList* gFontList;

// The font of a text (kind 5) or of a dimension (kind 33).
int16_t TextEntityFont(const DrawingEntity* text);
int16_t DimensionEntityFont(const DrawingEntity* dimension);

// The font id of a face name; a face that is not installed is replaced by its substitute.
int16_t FontNameToId(const String& name);
// The font's face name.
String& FontIdToName(int16_t id, String& out);
