// Integer rectangle operations of the toolkit.
#include "UserIo/RectOps.h"

#include "Model/RgbColor.h"
#include "Platform/SysDraw.h"

#include <algorithm>

// Plain arithmetic on IntRect edges, plus two drawing helpers that go straight to the SYS_ layer.
// The offset and move overloads all end in the three-argument RectOffset, and both the overlap
// test and the containment test are built on RectIntersect, so a change to either of these reaches
// the others. The rectangle functions keep no state between calls and write their results through
// reference or pointer arguments.
void RectInset(IntRect& rect, int32_t dx, int32_t dy, bool collapse) {
    const IntRect old = rect;
    rect.left += dx;
    rect.right -= dx;
    rect.top += dy;
    rect.bottom -= dy;
    if (!collapse)
        return;
    // Each axis collapses on its own. With left 10, right 20 and dx 8 the edges become 18 and 12,
    // so both are set to (10 + 20) / 2 = 15.
    if (rect.right < rect.left)
        rect.left = rect.right = (old.left + old.right) / 2;
    if (rect.bottom < rect.top)
        rect.top = rect.bottom = (old.top + old.bottom) / 2;
}

void RectOffset(IntRect& rect, int32_t dx, int32_t dy) {
    rect.left += dx;
    rect.right += dx;
    rect.top += dy;
    rect.bottom += dy;
}

void RectOffset(IntRect& rect, const IntPoint& by) {
    RectOffset(rect, by.x, by.y);
}

// Moves by the distance from the present top left corner, so the size stays the same: left 10,
// right 30 moved to x 50 gives 50 and 70.
void RectMoveTo(IntRect& rect, int32_t x, int32_t y) {
    RectOffset(rect, x - rect.left, y - rect.top);
}

void RectMoveTo(IntRect& rect, const IntPoint& to) {
    RectMoveTo(rect, to.x, to.y);
}

bool RectEquals(const IntRect& a, const IntRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool RectIntersect(const IntRect& rect, IntRect& out, const IntRect& other) {
    // The result is built in a local and copied out last, so out may be the same object as rect or
    // other.
    IntRect r;
    if (!rect.IsEmpty() && !other.IsEmpty()) {
        r.left = rect.left > other.left ? rect.left : other.left;
        r.top = rect.top > other.top ? rect.top : other.top;
        r.right = rect.right < other.right ? rect.right : other.right;
        r.bottom = rect.bottom < other.bottom ? rect.bottom : other.bottom;
        // Disjoint rectangles leave crossed edges here; replacing them with the default rectangle
        // gives callers one single form of "no overlap".
        if (r.IsEmpty())
            r = IntRect{};
    }
    out = r;
    return !out.IsEmpty();
}

bool RectIntersects(const IntRect& rect, const IntRect& other, IntRect* out) {
    IntRect r;
    const bool valid = RectIntersect(rect, r, other);
    if (out)
        *out = r;
    return valid;
}

bool RectContains(const IntRect& rect, const IntRect& other) {
    IntRect r;
    // The intersection equals other only when rect cuts nothing off it. An empty other is answered
    // true only if its coordinates are those of the default rectangle.
    RectIntersect(rect, r, other);
    return RectEquals(r, other);
}

void RectFitInto(const IntRect& rect, IntRect& r, bool centre, int16_t h, int16_t v) {
    if (RectEquals(rect, r))
        return;
    const int32_t dw = rect.Width() - r.Width();
    const int32_t dh = rect.Height() - r.Height();
    if (dw < dh) {
        // The product is taken in 64 bits because height times difference can exceed 32 bits; a
        // zero width gives no growth instead of a division by zero.
        const int32_t grow = r.Width() ? static_cast<int32_t>(int64_t(r.Height()) * dw / r.Width()) : 0;
        r.right += dw;
        r.bottom += grow;
    } else {
        const int32_t grow = r.Height() ? static_cast<int32_t>(int64_t(r.Width()) * dh / r.Height()) : 0;
        r.bottom += dh;
        r.right += grow;
    }
    if (RectEquals(rect, r))
        return;
    if (centre) {
        // Only right and bottom have changed so far, so without centring or alignment the top left
        // corner stays put. The h and v steps come after centring and override it on their own
        // axis: centre with h 1 ends right-aligned but still vertically centred.
        RectOffset(r, (rect.left + rect.right) / 2 - (r.left + r.right) / 2,
                   (rect.top + rect.bottom) / 2 - (r.top + r.bottom) / 2);
    }
    if (h == 1)
        RectOffset(r, rect.right - r.right, 0);
    else if (h == -1)
        RectOffset(r, rect.left - r.left, 0);
    if (v == 1)
        RectOffset(r, 0, rect.bottom - r.bottom);
    else if (v == -1)
        RectOffset(r, 0, rect.top - r.top);
}

// Style 0, the only one drawn, is a one-pixel outline in the current pen.
void DrawRectFrame(int32_t left, int32_t top, int32_t right, int32_t bottom, int) {
    SYS_DrawRectOutline(std::min(left, right), std::min(top, bottom), std::max(left, right),
                        std::max(top, bottom));
}

namespace {

void UseSystemColor(int32_t code) {
    RgbColor color;
    SYS_GetSystemColor(code, &color);
    SYS_SetColorRGB(color);
}

} // namespace

void DrawBevelFrame(const IntRect& rect, int32_t style) {
    if (rect.right < rect.left || rect.bottom < rect.top)
        return;
    // The fill has to come before the lines, which would otherwise be painted over.
    if (style & kBevelFilled) {
        RgbColor face;
        SYS_GetSystemColor(11, &face);
        SYS_SetColorRGB(face);
        SYS_FillRect(2, rect.left, rect.top, rect.right + 1, rect.bottom + 1, 0);
    }
    // Light from the top left: a raised frame is light there and dark on the far edges.
    const bool sunken = (style & kBevelSunken) != 0;
    UseSystemColor(sunken ? 5 : 7);
    SYS_DrawLine(rect.left, rect.bottom, rect.left, rect.top);
    SYS_DrawLine(rect.left, rect.top, rect.right, rect.top);
    // The right and bottom edges are drawn last, and their colour remains the current one after
    // the call.
    UseSystemColor(sunken ? 7 : 5);
    SYS_DrawLine(rect.right, rect.top, rect.right, rect.bottom);
    SYS_DrawLine(rect.right, rect.bottom, rect.left, rect.bottom);
}
