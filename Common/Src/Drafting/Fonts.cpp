// Fonts.
#include "Drafting/Fonts.h"

#include "Foundation/String.h"
#include "Foundation/WideText.h"

#include <cstddef>

// Minimal until the font list is built: it will look the face up in the font list and the substitutes.
int16_t FontNameToId(const String&) {
    return 0;
}

// Minimal until the font list is built: it will answer the face name of the font id.
String& FontIdToName(int16_t, String& out) {
    out.Clear();
    return out;
}

FontList* gFontList = nullptr;

int FontList::Count() const {
    return int(mEntries.size());
}

FontListEntry* FontList::At(int i) {
    return i >= 0 && i < Count() ? &mEntries[size_t(i)] : nullptr;
}

void FontList::Add(const char16_t* name, int id, int isTrueType, int inUse) {
    FontListEntry entry;
    for (int i = 0; name && name[i] && i < 79; ++i)
        entry.name[i] = name[i];
    entry.fontId = int16_t(id);
    entry.isTrueType = uint8_t(isTrueType);
    entry.inUse = uint8_t(inUse);
    mEntries.push_back(entry);
}

// Minimal until the text styles are built: it will take a list of names, match the "<O" prefix and
// honour the include-all flag; for now one name, matched exactly.
FontListEntry* FontList::FindFirstOf(const char16_t* names, int) {
    if (!names)
        return nullptr;
    for (FontListEntry& e : mEntries)
        if (WideCompare(e.name, names) == 0)
            return &e;
    return nullptr;
}

// Minimal until text entities are built: it will answer the text style's font.
int16_t TextEntityFont(const DrawingEntity*) {
    return 0;
}

// Minimal until dimension entities are built: it will answer the dimension's font.
int16_t DimensionEntityFont(const DrawingEntity*) {
    return 0;
}
