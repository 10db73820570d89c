// Drawing texts: glyph geometry as strokes or filled outlines, or the platform's text output for texts
// that face the screen, and box texts word-wrapped in their box.
#include "Drafting/TextDrawing.h"

#include "Drafting/Fonts.h"
#include "Drafting/PolylineDrawing.h"
#include "Drafting/TextEntity.h"
#include "Drafting/TextGlyphs.h"
#include "Files/EpsOutput.h"
#include "Foundation/String.h"
#include "Foundation/WideText.h"
#include "Model/AppState.h"
#include "Model/EntityDisplay.h"
#include "Model/RgbColor.h"
#include "Platform/SysDraw.h"
#include "Platform/SysFonts.h"
#include "Views/ViewRecord.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

// Contours of a glyph past the twelfth are not drawn. The value must match the size of the counts
// array of GetGlyphContourCounts.
constexpr int kMaxDrawnContours = 12;
constexpr int kMaxTextLines = 40;

// The scratch buffer of sampled points; a private one when there is no application state.
Vec3* ScratchPoints(int* capacity) {
    static Vec3 fallback[kScratchCapacity];
    if (gAppState && gAppState->scratchPoints) {
        *capacity = gAppState->scratchCapacity;
        return gAppState->scratchPoints;
    }
    *capacity = kScratchCapacity;
    return fallback;
}

// The view's x direction in the world.
Vec3 ViewXDirection() {
    double x0, y0, z0, x1, y1, z1;
    gCurrentView->ScreenToWorldF(0, 0, &x0, &y0, &z0);
    gCurrentView->ScreenToWorldF(100, 0, &x1, &y1, &z1);
    return TextUnit(Vec3{x1 - x0, y1 - y0, z1 - z0});
}

// Walks one contour, draws its segments and collects the sampled points from `used` on; answers the
// number of points it added.
int DrawGlyphContour(const GlyphContour& contour, int contourMode, int drawMode, Vec3* buffer, int capacity,
                     int used) {
    std::vector<OutlineSegment> segments;
    WalkOutline(contour, segments);
    const int samples = Printing() ? 20 : 5;
    int added = 0;
    // Points beyond the capacity are dropped from the fill and from the count, while the strokes
    // are still drawn.
    auto add = [&](const Vec3& p) {
        if (used + added < capacity)
            buffer[used + added++] = p;
    };
    for (const OutlineSegment& s : segments) {
        if (!s.quadratic) {
            Vec3 line[2] = {s.a, s.b};
            DrawPolyline(2, line, nullptr, 2);
            add(s.a);
            add(s.b);
            continue;
        }
        Vec3 piece[20];
        for (int i = 0; i < samples; ++i) {
            double t = double(i) / (samples - 1);
            // The quadratic curve at t, which runs from 0 to 1 inclusive so that the piece meets
            // its neighbours. With a = (0,0), c = (1,2) and b = (2,0), the middle of five samples,
            // t = 0.5, is 0.25a + 0.5c + 0.25b = (1,1).
            piece[i] = ((1 - t) * (1 - t)) * s.a + (2 * t * (1 - t)) * s.c + (t * t) * s.b;
            // Collected before DrawPolyline, which may overwrite the points passed to it.
            add(piece[i]);
        }
        DrawPolyline(samples, piece, nullptr, 2);
    }
    // Modes 0 and 1 stop at the strokes already drawn; 3 fills the collected points, and other
    // modes draw them again as one polyline.
    if (contourMode == 0 || contourMode == 1 || added == 0 || !gCurrentView)
        return added;
    if (contourMode == 3) {
        std::vector<int32_t> xs(static_cast<size_t>(added)), ys(static_cast<size_t>(added));
        for (int i = 0; i < added; ++i) {
            const Vec3& p = buffer[used + i];
            gCurrentView->WorldToScreen(p.x, p.y, p.z, &xs[size_t(i)], &ys[size_t(i)]);
        }
        SYS_FillPolygon(contour.inner ? 20 : 1, added, xs.data(), ys.data(), int16_t(std::abs(drawMode)));
    } else {
        std::vector<Vec3> copy(buffer + used, buffer + used + added);
        DrawPolyline(added, copy.data(), nullptr, 2);
    }
    return added;
}

// The point counts sampled per contour by the last DrawGlyphs, for GetGlyphContourCounts.
int gLastContourCount = 0;
int gLastPointCounts[kMaxDrawnContours] = {};

} // namespace

// Starts at point 0 whatever its flag says and works round to it again: four on-curve points at
// the corners of a square give four lines. Returns false, with out empty, for fewer than two
// points or missing arrays.
bool WalkOutline(const GlyphContour& contour, std::vector<OutlineSegment>& out) {
    out.clear();
    const int n = contour.pointCount;
    if (n < 2 || !contour.points || !contour.flags)
        return false;
    auto point = [&](int k) {
        const Vec3f& p = contour.points[k % n];
        return Vec3{p.x, p.y, p.z};
    };
    // The way back to the first point counts as on the curve.
    auto on = [&](int k) { return k >= n || contour.flags[k] != 0; };
    const Vec3 first = point(0);
    auto atFirst = [&](const Vec3& p) {
        return std::fabs(p.x - first.x) <= 1e-6 && std::fabs(p.y - first.y) <= 1e-6 &&
               std::fabs(p.z - first.z) <= 1e-6;
    };
    Vec3 current = first;
    int k = 1;
    while (k <= n) {
        OutlineSegment segment;
        segment.a = current;
        if (on(k)) {
            segment.b = point(k);
            k += 1;
        } else {
            segment.quadratic = true;
            segment.c = point(k);
            if (on(k + 1)) {
                segment.b = point(k + 1);
                k += 2;
            } else {
                // Two controls in a row imply an on-curve point halfway between them: (0,2) and
                // (4,2) give (2,2). Only one point is consumed, as the second control belongs to
                // the next piece.
                segment.b = 0.5 * (segment.c + point(k + 1));
                k += 1;
            }
        }
        out.push_back(segment);
        current = segment.b;
        // Ends the walk once a segment is back at the start, so a contour that repeats its first
        // point as its last gets no extra closing segment of zero length.
        if (atFirst(current))
            break;
    }
    return !out.empty();
}

void DrawGlyphs(GlyphRecord* slots, int count, int contourMode, int drawMode) {
    if (!slots)
        return;
    int capacity = 0;
    Vec3* buffer = ScratchPoints(&capacity);
    for (int g = 0; g < count; ++g) {
        int used = 0;
        const int contours = std::min<int>(slots[g].count, kMaxDrawnContours);
        gLastContourCount = slots[g].count;
        for (int c = 0; c < contours; ++c) {
            const int added =
                DrawGlyphContour(slots[g].contours[c], contourMode, drawMode, buffer, capacity, used);
            gLastPointCounts[c] = added;
            used += added;
        }
    }
}

// The counts are found by drawing the glyph with contour mode 0, so its strokes are drawn as well.
// They count samples, not font points: 2 for a line and 5 for a curve, or 20 when printing. A bad
// index or a text without glyphs gives zeros.
void GetGlyphContourCounts(TextEntity* text, int index, int* count, int counts[12]) {
    if (count)
        *count = 0;
    for (int i = 0; i < kMaxDrawnContours; ++i)
        counts[i] = 0;
    if (!text || !text->data.glyphs || index < 0 || index >= text->data.glyphCount)
        return;
    DrawGlyphs(text->data.glyphs + index, 1, 0, kDrawNormal);
    if (count)
        *count = gLastContourCount;
    // The contour count is the glyph's full number and may exceed 12, so the copy is limited to
    // the entries DrawGlyphs filled.
    for (int i = 0; i < std::min(gLastContourCount, kMaxDrawnContours); ++i)
        counts[i] = gLastPointCounts[i];
}

void DrawTextLines(int32_t pixelSize, int32_t x, int32_t y, const char16_t* text) {
    static char16_t lines[kMaxTextLines][kTextChars];
    int count = 0;
    SplitTextLines(text, lines, &count, kMaxTextLines);
    for (int i = 0; i < count && i < kMaxTextLines; ++i) {
        SYS_DrawText(x, y, String(lines[i]), 0);
        // The line step is 1.2 times the pixel size, cut to whole pixels: 12 gives 14.
        y += int32_t(pixelSize * 1.2);
    }
}

// Zero without a view or a scale, which avoids dividing by zero. The scale's sign is dropped: 30
// pixels at a yScale of -2 are 15 units.
double PixelsToViewLength(int32_t pixels) {
    if (!gCurrentView || gCurrentView->yScale == 0)
        return 0;
    return pixels / std::fabs(gCurrentView->yScale);
}

// Chooses between the glyph shapes and the platform's text output. A font text whose glyphs are
// missing still falls through to the platform output, while a stroke text has no such fallback.
void TextEntity::DrawText(int mode) {
    if (!gCurrentView || pointCount < 1)
        return;
    const bool stroke = data.style.fontId == kStrokeFontId;
    bool geometry;
    if (!stroke && IsScreenFacing() && attributes.subtype == kTextPlatform) {
        geometry = false;
    } else if (attributes.subtype == kTextOnPath && stroke) {
        geometry = true;
    } else {
        // The cosine between the two normals: above 0.99999 they are within about 0.26 degrees,
        // and the absolute value accepts either side. At angle 0 the text's x axis must also run
        // along the view's x, this time with its sign, so a text turned in the view uses its
        // glyphs.
        const double facing = std::fabs(Dot(TextUnit(data.normal), TextUnit(gCurrentView->viewNormal)));
        // A stroke text has no platform font to turn: at an angle it is drawn by its strokes too.
        if (data.style.angle != 0)
            geometry = stroke || facing <= 0.99999;
        else
            geometry = !(!stroke && data.glyphs && facing > 0.99999 &&
                         Dot(TextUnit(data.xAxis), ViewXDirection()) > 0.99999);
    }
    if (data.glyphs && geometry) {
        // The smaller of the two counts keeps the loop within the slots when the text is longer.
        // Contour mode 1 only strokes, 3 also fills.
        DrawGlyphs(data.glyphs, std::min<int>(WideLength(data.text), data.glyphCount), stroke ? 1 : 3, mode);
        return;
    }
    if (geometry && stroke)
        return; // a stroke text without slots (no glyphs read) shows nothing
    int32_t pixels = TextHeightToPixels(data.style.height);
    if (pixels <= 2)
        return;
    SYS_SelectFont(data.style.fontId, pixels, data.style.style & 7, 0.0);
    int32_t x = 0, y = 0;
    gCurrentView->WorldToScreen(points[0].x, points[0].y, points[0].z, &x, &y);
    bool breaks = false;
    // A carriage return or the two characters \P break the line. Reading i + 1 stays inside the
    // string, since text[i] is not the terminator.
    for (int i = 0; data.text[i] && !breaks; ++i)
        breaks = data.text[i] == 13 || (data.text[i] == u'\\' && data.text[i + 1] == u'P');
    if (gAppState && gAppState->epsOutput) {
        // The EPS file gets the font, and a one-line text as one string in the text's colour.
        String face;
        EpsSetFont(FontIdToName(data.style.fontId, face), pixels, data.style.style & 7);
        if (!breaks) {
            RgbColor colour;
            EpsShowText(String(data.text), x, y, GetColor(colour));
        }
    }
    if (breaks) {
        DrawTextLines(Printing() ? int32_t(pixels * gAppState->printScale) : pixels, x, y, data.text);
    } else if (data.style.angle != 0) {
        // Selected again with the angle, as the first selection was made with 0.
        SYS_SelectFont(data.style.fontId, pixels, data.style.style & 7, data.style.angle);
        SYS_DrawRotatedText(x, y, String(data.text), data.style.angle);
    } else {
        SYS_DrawText(x, y, String(data.text), 0);
    }
}

void TextEntity::DrawBoxText(int mode) {
    if (!gCurrentView || pointCount < 2)
        return;
    Vec3 corners[5];
    GetBoxCorners(0, points[0], corners);
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    gCurrentView->WorldToScreen(corners[1].x, corners[1].y, corners[1].z, &left, &top);
    gCurrentView->WorldToScreen(corners[3].x, corners[3].y, corners[3].z, &right, &bottom);
    // Opposite corners can reach the screen in either order, depending on how the view shows the
    // box, so they are sorted before they serve as a rectangle.
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    // A copy, so that the pixel size, font and angle set for this drawing do not reach the entity.
    TextStyle style = data.style;
    style.pixelSize = TextHeightToPixels(data.style.height);
    if (style.fontId == kStrokeFontId)
        style.fontId = 0; // the stroke font has no platform face: the interface font stands in
    style.style &= 7;
    style.angle = 0;
    SetEntityDrawPen(this, mode, nullptr);
    SYS_DrawTextInRect(-1, style, data.boxAlignment, left, top, right, bottom,
                       longText ? longText : data.text);
}
