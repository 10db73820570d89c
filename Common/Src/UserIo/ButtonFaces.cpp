// Button faces and control frames, drawn into the current drawing context.
#include "UserIo/ButtonFaces.h"

#include "Model/RgbColor.h"
#include "Platform/SysControls.h"
#include "Platform/SysDraw.h"
#include "UserIo/RectOps.h"

#include <algorithm>

// Paints button faces and bevelled control frames from single lines, filled rectangles and small
// triangles. Both public functions work from the outside in: frame, light and shadow edges, then
// an arrow chosen by the style. DrawControlFrame shrinks its rectangle after each ring, so the
// fill and the arrow are placed relative to what is left. Nearly all edge colours are read from
// the system at each call, so a changed colour scheme shows at the next drawing.
RgbColor gFaceColor{0, 0, 0};

namespace {

enum SystemColour {
    kShadow = 0,
    kWindow = 1,
    kFrame = 2,
    kDarkShadow = 4,
    kLight = 6,
    kHighlight = 7,
    kFace = 8
};

RgbColor System(int code) {
    RgbColor colour{};
    SYS_GetSystemColor(code, &colour);
    return colour;
}

// The end pixel is set separately, so the line includes (x2, y2) whether or not SYS_DrawLine
// paints its last point.
void Line(const RgbColor& colour, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    SYS_SetColorRGB(colour);
    SYS_SetPen(1, 1, 1);
    SYS_DrawLine(x1, y1, x2, y2);
    SYS_SetPixel(x2, y2, colour.red, colour.green, colour.blue);
}

// Fills the rectangle with its right and bottom edges included.
void Fill(const RgbColor& colour, const IntRect& r) {
    SYS_SetColorRGB(colour);
    SYS_FillRect(2, r.left, r.top, r.right + 1, r.bottom + 1, 0);
}

void Outline(const RgbColor& colour, const IntRect& r) {
    Line(colour, r.left, r.top, r.right, r.top);
    Line(colour, r.right, r.top, r.right, r.bottom);
    Line(colour, r.right, r.bottom, r.left, r.bottom);
    Line(colour, r.left, r.bottom, r.left, r.top);
}

// Placed from the bottom right corner, whatever the button's size: with right and bottom at 20 the
// corners are (13, 13), (17, 15) and (13, 17).
void SmallRightArrow(const RgbColor& c, const IntRect& r) {
    SYS_FillTriangle(c, r.right - 7, r.bottom - 7, r.right - 3, r.bottom - 5, r.right - 7, r.bottom - 3);
}
void SmallDownArrow(const RgbColor& c, const IntRect& r) {
    SYS_FillTriangle(c, r.right - 9, r.bottom - 7, r.right - 4, r.bottom - 7, r.right - 6, r.bottom - 3);
}
// The tip sits at half height, rounded by the integer division, and the triangle keeps 4 pixels
// from each edge, so it grows with the rectangle.
void LeftArrow(const RgbColor& c, const IntRect& r) {
    const int32_t m = (r.top + r.bottom) / 2;
    SYS_FillTriangle(c, r.left + 4, m, r.right - 4, r.top + 4, r.right - 4, r.bottom - 4);
}
void RightArrow(const RgbColor& c, const IntRect& r) {
    const int32_t m = (r.top + r.bottom) / 2;
    SYS_FillTriangle(c, r.left + 4, r.top + 4, r.right - 4, m, r.left + 4, r.bottom - 4);
}

const RgbColor kGrey128{128, 128, 128};
const RgbColor kGrey90{90, 90, 90};
const RgbColor kGrey60{60, 60, 60};
const RgbColor kBlack{0, 0, 0};

} // namespace

void DrawButtonFace(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t style) {
    // The corners may come in any order; sorting them lets all offsets below count inward.
    const IntRect r{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    const bool pressed = style == 10 || style == 11;
    Fill(pressed || style == 15 ? kGrey128 : gFaceColor, IntRect{r.left, r.top, r.right - 2, r.bottom - 1});
    Outline(System(kFrame), r);
    // A pressed button gets the shadow colour on its top and left edges as well, which takes away
    // the raised look.
    const RgbColor light = System(pressed ? kShadow : kWindow);
    Line(light, r.left + 1, r.top + 1, r.left + 1, r.bottom - 2);
    Line(light, r.left + 1, r.top + 1, r.right - 2, r.top + 1);
    const RgbColor shadow = System(kShadow);
    // The shadow lines start one pixel further in than the light ones, so the two pairs never
    // paint the same pixel.
    Line(shadow, r.left + 2, r.bottom - 2, r.right - 2, r.bottom - 2);
    Line(shadow, r.right - 2, r.top + 2, r.right - 2, r.bottom - 2);
    // Style 11 is the pressed form of style 1, with the arrow in black. Styles without a case,
    // such as 10 and 15, get a face but no arrow.
    switch (style) {
    case 1:
        SmallRightArrow(kGrey90, r);
        break;
    case 11:
        SmallRightArrow(kBlack, r);
        break;
    case 2:
        SmallDownArrow(shadow, r);
        break;
    case 3:
        LeftArrow(kGrey60, r);
        break;
    case 4:
        RightArrow(kGrey60, r);
        break;
    default:
        break;
    }
}

void DrawControlFrame(const IntRect& rect, const uint32_t& style, const RgbColor* color) {
    if (rect.left > rect.right || rect.top > rect.bottom)
        return;
    IntRect r = rect;
    // With bit 0x10000 the edges are not drawn, but the rectangle still shrinks by the same steps,
    // so the fill and arrow land where they would with a visible frame.
    const bool draw = !(style & 0x10000);
    if (style & 0x200) {
        if (draw)
            Outline(System(kFrame), r);
        RectInset(r, 1, 1, false);
    }
    if (!(style & 0x1)) {
        const bool sunken = style & 0x8;
        struct Ring {
            int first, second;
        };
        // Each ring holds the colour of the left and top edges, then that of the right and bottom
        // ones; the sunken style swaps light and dark. Bit 0x2 gives one ring instead of two.
        Ring rings[2];
        int count = 0;
        if (style & 0x2) {
            rings[count++] = sunken ? Ring{kShadow, kHighlight} : Ring{kHighlight, kShadow};
        } else {
            rings[count++] = sunken ? Ring{kDarkShadow, kHighlight} : Ring{kHighlight, kDarkShadow};
            rings[count++] = sunken ? Ring{kShadow, kLight} : Ring{kLight, kShadow};
        }
        for (int i = 0; i < count && !r.IsEmpty(); ++i) {
            if (draw) {
                const RgbColor first = System(rings[i].first), second = System(rings[i].second);
                Line(first, r.left, r.top, r.left, r.bottom);
                Line(first, r.left, r.top, r.right, r.top);
                // Drawn after the first colour, so the second one wins at the top right and bottom
                // left corners.
                Line(second, r.right, r.bottom, r.right, r.top);
                Line(second, r.right, r.bottom, r.left, r.bottom);
            }
            RectInset(r, 1, 1, false);
        }
    }
    // The first matching bit decides: 0x40, then 0x20, then 0x100, which counts only if a colour
    // is given. Otherwise the system face colour is used.
    if (!(style & 0x20000) && !r.IsEmpty()) {
        if (style & 0x40)
            Fill(kGrey128, r);
        else if (style & 0x20)
            Fill(gFaceColor, r);
        else if ((style & 0x100) && color)
            Fill(*color, r);
        else
            Fill(System(kFace), r);
    }
    // This bit means something different for each arrow: the down arrow needs it, the left arrow
    // is left out with it, and for the right arrow it selects the small form.
    const bool flag = style & 0x8000;
    if (style & 0x1000) {
        if (flag)
            SmallDownArrow(System(kShadow), r);
    } else if (style & 0x800) {
        if (!flag)
            LeftArrow(kGrey60, r);
    } else if (style & 0x400) {
        if (flag)
            SmallRightArrow(style & 0x8 ? kBlack : kGrey90, r);
        else
            RightArrow(kGrey60, r);
    }
}
