// The font list and the conversions between font names and the font ids of the platform's fonts.
#pragma once

#include <cstdint>

class DrawingEntity;
class String;

struct FontListEntry {
    int16_t fontId = 0;
    uint8_t inUse = 0;
};

class FontList {
public:
    int Count() const;
    // Entry i from 0; null outside the list.
    FontListEntry* At(int i);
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
