// Drawing over what a window shows and taking it away again without a redraw: the outline that follows
// the pointer while a palette is dragged, the translucent selection fence, labels drawn in
// exclusive-or, and an edit box laid over a text for editing it in place.
#pragma once

#include "Foundation/String.h"

#include <cstdint>

struct TextStyle;
struct RgbColor;

// Drags the dashed grey outline of a window of width x height with the pointer while a mouse button is
// held: *x, *y is the outline's top-left corner in screen pixels, moved to the pointer on every move and
// snapped to the shown palettes' edges (the owner window itself excepted). Ends on the release and
// refreshes the current window.
void SYS_DragOutline(int32_t owner, int32_t* x, int32_t* y, int32_t width, int32_t height);

// Draws the translucent selection fence from the anchor (x, y) of the current drawing context's window
// to the pointer while a mouse button is held; *outX, *outY receive the last pointer position in client
// pixels (the anchor at first). The window shows what it showed before once the button is released.
// Nothing without a current drawing context, an application state or either out-parameter.
void SYS_TrackFence(int32_t x, int32_t y, int32_t* outX, int32_t* outY);

// The fill and outline alphas of a fence transparency of 10 to 90 percent.
void SYS_FenceAlphas(int32_t transparency, int32_t* fillAlpha, int32_t* outlineAlpha);
// The fence's colour and alphas: from the selection preferences when they exist, else a light blue
// with fill alpha 51 and outline alpha 204.
void SYS_GetFenceColors(RgbColor* color, int32_t* fillAlpha, int32_t* outlineAlpha);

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
