// The font list and the conversions between font ids, font names (with the substitution file FONTS)
// and the numbering of the Fonts menu.
#pragma once

#include <cstdint>
#include <vector>

class DrawingEntity;
class String;

struct FontListEntry {
    char16_t name[80] = {}; // the family name, at most 79 characters
    int16_t fontId = 0;
    uint8_t isTrueType = 0;
    uint8_t inUse = 0; // the current text or dimension font, or used by a text or dimension
};

// Entry 0 the user-interface font, 1 the stroke font "Plotter" (id 32000), then the installed
// families with id = index; the platform layer fills it at start-up (SYS_BuildFontList). A name that
// contains "<O" is matched and reported without its first two characters.
class FontList {
public:
    static constexpr int kFirstEnumerated = 2;

    int Count() const;
    // Entry i; the shared empty entry outside the list, never null.
    FontListEntry* At(int i);
    // Appends an entry; the name is cut to 79 characters, a null name stored empty.
    void Add(const char16_t* name, int id, int isTrueType, int inUse);
    // The first entry named by the first token of `names` (split at , ; :) that names any entry,
    // compared without case; from entry 0 with includeAll, else from the first enumerated entry.
    FontListEntry* FindFirstOf(const char16_t* names, int includeAll);
    void Clear() { mEntries.clear(); }
    FontListEntry* Entries() { return mEntries.data(); }

private:
    std::vector<FontListEntry> mEntries;
};

// The fonts the program knows; null before start-up loads them.
extern FontList* gFontList;
// What FontList::At answers outside the list: empty name, all numbers 0.
extern FontListEntry gEmptyFontEntry;

// The font of a text (kind 5) or of a dimension (kind 33).
int16_t TextEntityFont(const DrawingEntity* text);
int16_t DimensionEntityFont(const DrawingEntity* dimension);
// Whether the font of the text (kind 5) is in the program's font list; false for other entities.
bool TextFontAvailable(const DrawingEntity* text);

// The font id of a family name: the list entry of that name (any letter case), else its substitute
// from FONTS, else "Arial", else 0.
int16_t FontNameToId(const String& name);
int16_t FontNameToId(const char16_t* name);
// The first line of a FONTS file that holds text but no substitution the lookup can use (a name, a
// separator, the substitute and a separator); 0 when every line is blank or used.
int FontSubstitutionFileDamage(const char16_t* path);
// The family name of a font id; "UNDEFINED" for an id the list lacks.
String& FontIdToName(int16_t id, String& out);
// Fonts menu: item 1 is the stroke font, item i otherwise list entry i.
int16_t FontMenuIndexToId(int index);
// The menu item of a font id; 1 for ids the list lacks.
int FontIdToMenuIndex(int16_t id);
