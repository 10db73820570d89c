// Fonts: the list of installed fonts and glyph outlines turned into contours for text geometry.
#pragma once

#include "Foundation/String.h"

#include <cstdint>

struct Vec3f;

// One closed contour of a glyph: points (z = 0) with a flag each, 1 on the outline, 0 a quadratic
// control point; the first point is repeated as the last.
struct GlyphContour {
    Vec3f* points = nullptr;  // MemAlloc'd
    uint8_t* flags = nullptr; // MemAlloc'd
    uint8_t pointCount = 0;
    uint8_t inner = 0; // 1 for a contour that lies inside the outer one
};

// The contours of one character; the outer contour first. The caller owns the record and frees it
// with SYS_FreeGlyphRecord.
struct GlyphRecord {
    GlyphContour* contours = nullptr; // MemAlloc'd
    uint8_t count = 0;
};

// The most points a contour, and contours a character, may have; a character beyond them fails.
constexpr int kGlyphMaxPoints = 255;
constexpr int kGlyphMaxContours = 50;

// The font list: entry 0 the user-interface font (id 0), 1 the stroke font "Plotter" (id 32000),
// then the installed families, TrueType ones first, each group by name; ids are then the indexes.
void SYS_BuildFontList();
// The same from given families (for the platform start-up and its tests).
void SYS_FillFontList(const String* families, const bool* trueType, int32_t count);
// Index of the entry with exactly this name (null: "Arial"); 0 when there is none.
int32_t SYS_FindFontIndex(const char16_t* name);
int32_t SYS_GetDefaultFontIndex();
// The font-list index of user-interface text, and the font id of the user-interface font.
extern int32_t gDefaultFontIndex;
extern int16_t gUiFontId;
// The face a font name is drawn with after fontconfig's substitution ("Liberation Sans" for "Arial").
String SYS_ResolvedFontFamily(const char16_t* name);

// Converts each character of `text` (font index in the low 16 bits of `font`, style bits in 16-23)
// into glyph record `slot`, or record i for character i when slot is -1. False when a character has
// no outline or exceeds the limits above.
bool SYS_GetGlyphOutlines(const String& text, int32_t font, GlyphRecord* records, int32_t slot);
// Frees a record's contours and empties it.
void SYS_FreeGlyphRecord(GlyphRecord& record);
