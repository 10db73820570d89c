// The bevelled look of the palettes and the program's own painted controls: small button faces with an
// optional arrow glyph, and control frames of outline, bevel rings, fill and glyph by a style word.
#pragma once

#include <cstdint>

struct IntRect;
struct RgbColor;

// The face colour both functions fill with where a style asks for it; black until the prompt bar stores
// the system button-face colour in it.
extern RgbColor gFaceColor;

// Style 10 and 11 pressed; glyphs: 1 and 11 a small right arrow, 2 a small down arrow in the
// bottom-right corner, 3 a left and 4 a right arrow over the face. The corners may come in any order.
void DrawButtonFace(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t style);

// Style bits: 0x200 outline (0x10000 shrinks without drawing), 0x1 no rings, 0x2 one ring, 0x8 sunken,
// 0x20000 no fill, 0x40 grey, 0x20 face colour, 0x100 the given colour; glyphs 0x1000, 0x800, 0x400
// with 0x8000. Draws nothing for an inverted rectangle; the caller's rectangle is left alone.
void DrawControlFrame(const IntRect& rect, const uint32_t& style, const RgbColor* color);
