// Drawing the glyph slots of texts and texts of several lines through the platform's text output.
#pragma once

#include <cstdint>

struct GlyphRecord;

// Draws glyph slots: each slot's first 12 contours walked into lines and quadratic pieces (5 samples a
// piece, 20 when printing), collected in the scratch point buffer. Contour mode 0 and 1 draw the strokes
// only; 3 fills each contour (holes with the erasing pattern) in the draw mode.
void DrawGlyphs(GlyphRecord* slots, int count, int contourMode, int drawMode);
// Up to 40 lines of the text ("\P" or carriage returns) left-aligned at (x, y), each trunc(1.2 x pixel
// size) below the last.
void DrawTextLines(int32_t pixelSize, int32_t x, int32_t y, const char16_t* text);
// The view-plane length of a vertical distance of that many pixels in the current view; 0 without one.
double PixelsToViewLength(int32_t pixels);
