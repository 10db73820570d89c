// Drawing over what a window shows and taking it away again without a redraw: labels drawn in
// exclusive-or, and an edit box laid over a text for editing it in place.
#pragma once

#include "Foundation/String.h"

#include <cstdint>

struct TextStyle;

// Inverts the glyph pixels of the label in the current drawing context, baseline at y and left edge at
// x; drawing the same label at the same place again removes it. Nothing without a context.
void SYS_DrawXorLabel(int32_t x, int32_t y, const char16_t* text, int16_t bold);
// Frees the cached label images.
void SYS_FreeXorLabels();
// Number of cached label images (for tests).
int32_t SYS_XorLabelCount();

// Edits `text` in a box over the window's rectangle, in the style's font (align 1 centred, 2 right),
// until Enter (with enterEnds), Escape, a click or wheel in another window, a close request or a set
// command state. 1 with `text` replaced by the box's text when accepted; 0 with `text` unchanged after
// Escape or for a window number that is not valid.
int16_t SYS_EditTextInPlace(int16_t windowNumber, const TextStyle& style, int16_t align, int32_t left,
                            int32_t top, int32_t right, int32_t bottom, String& text, bool enterEnds);
