// The built-in stroke font "Plotter": the glyph table read from "plotter.txt", one stroked glyph with
// its advance for each character code 0 to 254.
#pragma once

#include <cstdint>
#include <cstdio>

struct GlyphContour;

// Glyph-space units a text height.
constexpr double kGlyphUnits = 120.0;
constexpr int kStrokeGlyphCodes = 255;
constexpr int kStrokeMaxStrokes = 10;
// A glyph slot keeps room for this many points a stroke, so the reader takes no longer stroke.
constexpr int kStrokeMaxPoints = 20;
constexpr double kStrokeBlankAdvance = 0.7; // text heights, for the space and glyphs without strokes

// One glyph: its strokes as contours (points in glyph space, 120 units a text height, with the advance
// in text heights in z; flags 1 on the stroke, 0 a control point).
struct StrokeGlyph {
    GlyphContour* strokes = nullptr; // new[]'d, each contour's arrays MemAlloc'd
    uint8_t strokeCount = 0;
    float advance = 0; // text heights
};

extern StrokeGlyph* gStrokeFontGlyphs[kStrokeGlyphCodes];

// Reads "plotter.txt" from the installation's "Environ" folder into the table.
void LoadPlotterFont();
// The same from a file (null or missing: only the empty space glyph); used by the tests and the fuzzer.
void LoadStrokeFontFrom(const char16_t* path);
void ReadStrokeFont(std::FILE* file);
// The line where reading the stroke font file stops on damage, 0 when it reads to its end; leaves the
// glyph table empty (the check runs before the font is loaded). The glyphs of a whole file wait for the
// next load, which takes them when it finds the same bytes in the same file.
int StrokeFontFileDamage(const char16_t* path);
// Frees every glyph and clears the table.
void FreeStrokeFont();

// The glyph a character is drawn with: 176 (the degree sign) uses 161; a code above 254 or without a
// glyph uses the space's. Null only when the table is empty.
const StrokeGlyph* StrokeGlyphFor(int c);
// The advance (in letter heights) stored with the glyph of c; false when c has no glyph with strokes.
bool StrokeCharAdvance(int c, double* advance);
