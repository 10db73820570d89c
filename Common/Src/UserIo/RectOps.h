// Operations on the toolkit's integer rectangle: inset, offset, move, intersection, containment and
// fitting one rectangle into another keeping its proportions.
#pragma once

#include "Platform/SysControls.h"
#include "UserIo/SysObject.h"

#include <cstdint>

// With collapse, an edge pair that crossed meets in the middle of its old extent.
void RectInset(IntRect& rect, int32_t dx, int32_t dy, bool collapse);
void RectOffset(IntRect& rect, int32_t dx, int32_t dy);
void RectOffset(IntRect& rect, const IntPoint& by);
void RectMoveTo(IntRect& rect, int32_t x, int32_t y);
void RectMoveTo(IntRect& rect, const IntPoint& to);
bool RectEquals(const IntRect& a, const IntRect& b);
inline bool RectDiffers(const IntRect& a, const IntRect& b) {
    return !RectEquals(a, b);
}
// Rectangles that only touch intersect in their shared edge; otherwise (0, 0, -1, -1).
bool RectIntersect(const IntRect& rect, IntRect& out, const IntRect& other);
bool RectIntersects(const IntRect& rect, const IntRect& other, IntRect* out = nullptr);
bool RectContains(const IntRect& rect, const IntRect& other);
// Scales `r` keeping its proportions to fit `rect`, then centres it (with centre) or aligns its edges:
// h 1 right, -1 left; v 1 bottom, -1 top.
void RectFitInto(const IntRect& rect, IntRect& r, bool centre, int16_t h, int16_t v);

// The frame of a pixel rectangle (corners in any order) in the current pen; style 0.
void DrawRectFrame(int32_t left, int32_t top, int32_t right, int32_t bottom, int style);

// Bevel styles of DrawBevelFrame: fill with the button face first, sunken (dark top and left) instead
// of raised, and a one-pixel edge.
constexpr int32_t kBevelThin = 0x2;
constexpr int32_t kBevelSunken = 0x8;
constexpr int32_t kBevelFilled = 0x10;
// A bevelled frame on the inclusive rectangle's edges; nothing for an empty rectangle.
void DrawBevelFrame(const IntRect& rect, int32_t style);
