// Fonts.
#include "Drafting/Fonts.h"

#include "Foundation/String.h"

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

// Minimal until the font list is built: it will answer the number of fonts found.
int FontList::Count() const {
    return 0;
}

// Minimal until the font list is built: it will answer entry i.
FontListEntry* FontList::At(int) {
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
