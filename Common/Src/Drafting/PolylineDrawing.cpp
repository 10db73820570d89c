// The polyline drawing: the four outputs (window, OpenGL, EPS, pen stream), clipping to the view box,
// the dash walk, wide lines, point markers, boxes, arrows and display lists.
#include "Drafting/PolylineDrawing.h"

#include "Drafting/LinePatterns.h"
#include "Drafting/Terminators.h"
#include "Foundation/Geometry.h"
#include "Foundation/Memory.h"
#include "Foundation/StringTable.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/LineAttributes.h"
#include "Model/RgbColor.h"
#include "Platform/SysDraw.h"
#include "Platform/SysGL.h"
#include "Platform/SysPrint.h"
#include "Shell/Prompt.h"
#include "Views/RenderOptions.h"
#include "Views/ViewRecord.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Null until SetEpsPolylineWriter installs a writer. While epsOutput is set and this is null,
// DrawPolyline puts out nothing for the line itself.
PolylineWriter gEpsWriter = nullptr;
PolylineWriter gPenStreamWriter = nullptr;

// Upper limit on the rounds of ClipSegmentToView. Each round moves one end onto one boundary, so
// most calls finish well before it.
constexpr int kClipRounds = 9;
// Matches the test in Run that refuses a line with 100000 or more pattern lengths, so the limit
// does not cut short a walk that was let through.
constexpr int kMaxDashPasses = 100000;
constexpr int kMaxWidthPixels = 400;
// Spare cells added whenever a display list grows, so that the next small polylines fit without
// another reallocation. A cell is three floats.
constexpr int32_t kDisplayListGrowth = 500;

// The OpenGL path: a shaded redraw draws through OpenGL; printing always takes the window path.
bool ThroughGL() {
    return gAppState && gAppState->directDraw && !gAppState->printing;
}

// Pen mode handed to the fills and terminators; 0 when there is no application state.
int PenMode() {
    return gAppState ? gAppState->drawingMode : 0;
}

// Takes a point already projected to view coordinates, not a world point. It does not test
// gCurrentView, so callers must have done so.
void ToWindow(const Vec3& view, int32_t* x, int32_t* y) {
    gCurrentView->ViewPlaneToScreen(view.x, view.y, view.z, x, y);
}

// The window pixel of a world point; false when it lies outside the window.
bool WorldToWindowInside(const Vec3& point, int32_t* x, int32_t* y) {
    gCurrentView->WorldToScreen(point.x, point.y, point.z, x, y);
    return InsideWindow(*x, *y);
}

// A point marker: through OpenGL a point of size 4 (false: drawn); in the window, true with the pixel
// when the point maps inside the window.
bool MarkerInWindow(const Vec3& point, int32_t* x, int32_t* y) {
    // False covers three cases: no view, already drawn through OpenGL, or outside the window. In
    // each of them the caller has nothing left to draw in the window.
    if (!gCurrentView)
        return false;
    if (ThroughGL()) {
        SYS_GLDrawPoint(1, point);
        return false;
    }
    return WorldToWindowInside(point, x, y);
}

// One bit for each side of the view box that p lies beyond: 1 and 2 for low and high x, 4 and 8
// for y, 16 and 32 for z when depth counts. The comparisons are strict, so a point exactly on a
// boundary has no bit for it; clipping relies on this to count a moved end as inside.
int OutCode(const Vec3& p, bool depth) {
    const Vec3& lo = gCurrentView->viewMin;
    const Vec3& hi = gCurrentView->viewMax;
    int code = 0;
    if (p.x < lo.x)
        code |= 1;
    else if (p.x > hi.x)
        code |= 2;
    if (p.y < lo.y)
        code |= 4;
    else if (p.y > hi.y)
        code |= 8;
    if (depth) {
        if (p.z < lo.z)
            code |= 16;
        else if (p.z > hi.z)
            code |= 32;
    }
    return code;
}

// Moves p onto the boundary of the first outside bit, in the order 8, 4, 2, 1, 32, 16, along the
// segment from a in direction d.
void MoveOntoBoundary(Vec3& p, int code, const Vec3& a, const Vec3& d) {
    const Vec3& lo = gCurrentView->viewMin;
    const Vec3& hi = gCurrentView->viewMax;
    if (code & (8 | 4)) {
        const double yb = (code & 8) ? hi.y : lo.y;
        // The divisor cannot be zero: ClipSegmentToView has already rejected segments with both
        // ends beyond the same side, so the ends differ in y here. With hi.y = 10, a = (0, 14) and
        // d = (8, -8), t is 0.5 and p becomes (4, 10).
        const double t = (yb - a.y) / d.y;
        // p may be the same object as a, so the whole point is built from the old values before it
        // is assigned. The boundary value is stored as it is, not recomputed, so rounding cannot
        // leave p outside on this axis.
        p = Vec3{a.x + d.x * t, yb, a.z + d.z * t};
    } else if (code & (2 | 1)) {
        const double xb = (code & 2) ? hi.x : lo.x;
        const double t = (xb - a.x) / d.x;
        p = Vec3{xb, a.y + d.y * t, a.z + d.z * t};
    } else {
        const double zb = (code & 32) ? hi.z : lo.z;
        const double t = (zb - a.z) / d.z;
        p = Vec3{a.x + d.x * t, a.y + d.y * t, zb};
    }
}

// --- The dash walk over a polyline's arc length ---

struct DashWalk {
    // Borrowed points, which must outlive the walk: world points when gl is set, projected ones
    // otherwise.
    const Vec3* p;
    int n;
    bool gl;
    double width; // below 0: wide dashes of -width

    // Finds the point at arc length s and the index of its segment by adding up segment lengths.
    // On (0,0), (4,0), (4,3) with s = 5 the first segment ends at 4, so the point is a third of
    // the way along the second: (4,1), segment 1. Lengths below the start give the first point,
    // and those past the end give the last point with segment n - 2. Needs n of at least 2.
    Vec3 PointAtLength(double s, int* segment) const {
        if (s < 0.00001) {
            *segment = 0;
            return p[0];
        }
        double a = 0;
        for (int i = 0; i + 1 < n; ++i) {
            const double l = PointDistance(p[i], p[i + 1]);
            // Repeated points have no length to interpolate over; skipping them avoids a division
            // by zero.
            if (l == 0)
                continue;
            if (s <= a + l) {
                *segment = i;
                return p[i] + ((s - a) / l) * (p[i + 1] - p[i]);
            }
            a += l;
        }
        *segment = n - 2;
        return p[n - 1];
    }

    // Draws one straight piece on the path the walk was set up for. The OpenGL call passes no
    // attributes, so the piece comes out solid instead of being dashed again.
    void Stretch(const Vec3& a, const Vec3& b) const {
        Vec3 pair[2] = {a, b};
        if (gl)
            DrawPolyline(2, pair, nullptr, 2);
        else if (width >= 0)
            DrawPolylinePlain(2, pair);
        else
            DrawWideLine(2, pair, -width);
    }

    // Draws the line between two arc lengths and follows its corners: the rest of the first
    // segment, the whole segments between, then the start of the last. Joining the two end points
    // directly would cut across the bends.
    void Portion(double s0, double s1) const {
        int i0 = 0, i1 = 0;
        const Vec3 a0 = PointAtLength(s0, &i0);
        const Vec3 a1 = PointAtLength(s1, &i1);
        if (i0 == i1) {
            Stretch(a0, a1);
            return;
        }
        Stretch(a0, p[i0 + 1]);
        for (int k = i0 + 1; k <= i1 - 1; ++k)
            Stretch(p[k], p[k + 1]);
        Stretch(p[i1], a1);
    }

    void Dot(double s) const {
        int segment = 0;
        const Vec3 at = PointAtLength(s, &segment);
        if (gl) {
            SYS_GLDrawPoint(2, at);
            SetDrawn();
        } else if (width < 0) {
            // width is negative here, so the sum is the lower end: width -4 at s = 10 draws from 8
            // to 12. A dot at the line's start is cut off at the first point by PointAtLength.
            Portion(s + width / 2, s - width / 2);
        } else {
            Stretch(at, at);
        }
    }

    void Run(const double* pattern) const {
        const int c = int(pattern[0]);
        if (c <= 0 || n < 2)
            return;
        double total = 0;
        for (int i = 0; i + 1 < n; ++i)
            total += PointDistance(p[i], p[i + 1]);
        // The first two values must cover some length, so each pass moves s forward by at least
        // this much. Without that, a pattern of dots alone would stay in one place until the pass
        // limit.
        const double first = std::fabs(pattern[1]) + (c > 1 ? std::fabs(pattern[2]) : 0.0);
        if (first <= 0.000001 || total / first >= 100000 || total <= 0)
            return;
        double s = 0;
        for (int pass = 0; pass < kMaxDashPasses && s < total; ++pass) {
            // A pass runs to its end: what lies past the line's end lands on its last point.
            for (int k = 1; k <= c; ++k) {
                const double v = pattern[k];
                const double previous = s;
                s += std::fabs(v);
                if (v > 0)
                    Portion(previous, s);
                else if (v == 0)
                    Dot(previous);
            }
        }
    }
};

// The pattern of the line type at the attributes' scale; false when it is too fine for the view, which
// then draws the line solid.
bool PatternForView(const LineAttributes& attributes, double* pattern) {
    GetLinePatternDashes(attributes.GetLineType(), attributes.GetLineTypeScale(), pattern);
    // The count is cut to what the buffer holds and written back, because Run takes its loop limit
    // from pattern[0]. The caller's array needs kLinePatternValues + 1 places.
    const int c = std::min(int(pattern[0]), kLinePatternValues);
    pattern[0] = c;
    double sum = 0;
    for (int k = 1; k <= c; ++k)
        sum += std::fabs(pattern[k]);
    // One full pattern must span at least a thousandth of the view's width: in a view 200 wide, a
    // pattern shorter than 0.2 is refused.
    return sum >= 0.001 * (gCurrentView->viewMax.x - gCurrentView->viewMin.x);
}

void DrawGLDashes(const LineAttributes& attributes, Vec3* points, int count) {
    double pattern[kLinePatternValues + 1] = {};
    if (!PatternForView(attributes, pattern)) {
        // Null attributes make this a solid line and keep DrawPolyline from coming back here.
        DrawPolyline(count, points, nullptr, 2);
        return;
    }
    DashWalk{points, count, true, 0}.Run(pattern);
}

} // namespace

bool Printing() {
    return gAppState && gAppState->printing;
}

void SetDrawn() {
    if (gAppState)
        gAppState->somethingDrawn = 1;
}

// The comparisons are strict, so a pixel on the window's edge counts as outside. Needs a current
// view.
bool InsideWindow(int32_t x, int32_t y) {
    return x > gCurrentView->SMinX && x < gCurrentView->SMaxX && y > gCurrentView->SMinY &&
           y < gCurrentView->SMaxY;
}

// Works on a copy, because DrawPolyline may project its points in place and the caller's points
// must stay in world coordinates.
void Segment(const Vec3& a, const Vec3& b) {
    Vec3 pair[2] = {a, b};
    DrawPolyline(2, pair, nullptr, 2);
}

// Returns the writer that was installed before, so a caller can put it back when its output is
// done.
PolylineWriter SetEpsPolylineWriter(PolylineWriter writer) {
    std::swap(gEpsWriter, writer);
    return writer;
}

PolylineWriter SetPenStreamWriter(PolylineWriter writer) {
    std::swap(gPenStreamWriter, writer);
    return writer;
}

// Entry point for world points, and the place where the output is chosen. Outside OpenGL the
// caller's array is overwritten with projected points, so it must be writable and not be used as
// world points afterwards. EPS output comes before all other choices; then come dashes and plain
// lines, each through the window or OpenGL. Arrows are drawn last.
void DrawPolyline(int count, Vec3* points, const LineAttributes* attributes, int) {
    if (!gCurrentView || count <= 0 || !points)
        return;
    bool patterned = false;
    bool ends = false;
    Vec3 endPoints[4];
    if (attributes) {
        // Printing sends even solid lines through DrawPatternedPolyline, since that is where a
        // negative line width becomes a wide line. On screen, a line of type 0 is drawn plain
        // whatever its width.
        patterned = attributes->GetLineType() != 0 || Printing();
        if ((attributes->GetStartArrowFlag() || attributes->GetEndArrowFlag()) && count >= 2) {
            ends = true;
            // Saved before ProjectPoints overwrites the array, because DrawLineEnds works from
            // world points. A polyline of two points fills all four places with the same pair.
            endPoints[0] = points[0];
            endPoints[1] = points[1];
            endPoints[2] = points[count - 2];
            endPoints[3] = points[count - 1];
        }
    }
    const bool gl = ThroughGL();
    if (!gl)
        gCurrentView->ProjectPoints(count, points);
    if (gAppState && gAppState->epsOutput) {
        if (gEpsWriter)
            gEpsWriter(count, points);
    } else if (patterned && !gl) {
        DrawPatternedPolyline(*attributes, points, count);
    } else if (patterned) {
        DrawGLDashes(*attributes, points, count);
    } else if (!gl) {
        DrawPolylinePlain(count, points);
    } else {
        SYS_GLDrawPolyline(points, count);
        SetDrawn();
    }
    if (ends)
        DrawLineEnds(*attributes, endPoints, 4, 2);
}

// Takes projected points. During pen stream capture the whole polyline goes to the writer
// unclipped and nothing reaches the window.
void DrawPolylinePlain(int count, const Vec3* points) {
    if (!gCurrentView || count <= 0 || !points)
        return;
    if (gAppState && gAppState->penStreamCapture) {
        if (gPenStreamWriter)
            gPenStreamWriter(count, points);
        return;
    }
    int32_t x = 0, y = 0;
    ToWindow(points[0], &x, &y);
    SYS_MoveTo(x, y);
    // The pen moves only where a segment does not start at the pen: after clipping, or after a segment
    // that was not drawn.
    Vec3 pen = points[0];
    for (int i = 0; i + 1 < count; ++i) {
        Vec3 a = points[i], b = points[i + 1];
        if (!ClipSegmentToView(a, b))
            continue;
        SetDrawn();
        // An exact comparison is enough: an end that was not clipped is a plain copy of the point
        // the pen stopped at.
        if (a.x != pen.x || a.y != pen.y || a.z != pen.z) {
            ToWindow(a, &x, &y);
            SYS_MoveTo(x, y);
        }
        ToWindow(b, &x, &y);
        SYS_LineTo(x, y);
        pen = b;
    }
}

// Shortens the segment in place to the part inside the view box and returns false when no part is
// visible. The ends may have been moved even then, so callers pass copies.
bool ClipSegmentToView(Vec3& a, Vec3& b) {
    if (!gCurrentView)
        return false;
    const bool depth = gRenderOptions && gRenderOptions->DepthClip;
    for (int round = 0; round < kClipRounds; ++round) {
        const int codeA = OutCode(a, depth);
        const int codeB = OutCode(b, depth);
        if (codeA == 0 && codeB == 0)
            return true;
        // Both ends lie beyond the same side, so no part of the segment can cross the box.
        if (codeA & codeB)
            return false;
        // Taken anew in each round, because a or b has moved since the last one.
        const Vec3 d = b - a;
        if (codeA)
            MoveOntoBoundary(a, codeA, a, d);
        else
            MoveOntoBoundary(b, codeB, a, d);
    }
    // Reached only when the rounds run out without a decision; the segment is then treated as not
    // visible.
    StringRef message(555);
    ShowPrompt(1, 0, message.GetString());
    return false;
}

void DrawPatternedPolyline(const LineAttributes& attributes, const Vec3* points, int count) {
    if (!gCurrentView || count <= 0)
        return;
    if (attributes.GetLineType() != 0) {
        double pattern[kLinePatternValues + 1] = {};
        if (!PatternForView(attributes, pattern)) {
            DrawPolylinePlain(count, points);
            return;
        }
        // The sign of the width matters: a negative result of LineWidthInView makes DashWalk draw
        // wide dashes, a positive one thin dashes.
        DrawDashPattern(pattern, points, count, LineWidthInView(attributes));
    } else if (attributes.GetWidth() < 0) {
        DrawWideLine(count, points, std::fabs(LineWidthInView(attributes)));
    } else {
        DrawPolylinePlain(count, points);
    }
}

void DrawDashPattern(const double* pattern, const Vec3* points, int count, double width) {
    if (gCurrentView && pattern && points)
        DashWalk{points, count, false, width}.Run(pattern);
}

// Draws each segment as a filled four-cornered shape in view coordinates. The width must be
// positive, which is why callers pass -width or the absolute value.
void DrawWideLine(int count, const Vec3* points, double width) {
    if (!gCurrentView || count <= 0)
        return;
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    ToWindow(Vec3{0, 0, 0}, &x0, &y0);
    ToWindow(Vec3{width, 0, 0}, &x1, &y1);
    // The width is measured in pixels by mapping 0 and width along x. Below two pixels a filled
    // shape adds nothing over a thin line, and a single point has no direction to offset from.
    if (std::abs(x1 - x0) < 2 || count < 2) {
        DrawPolylinePlain(count, points);
        return;
    }
    // Half the width, at right angles to the line's direction at point i. Both shapes that meet at
    // a point get the same offset, so their edges join without a gap. For (0,0) to (10,0) and
    // width 4 the offset is (0,2).
    auto offset = [&](int i) {
        Vec3 d;
        if (i == 0)
            d = points[1] - points[0];
        else if (i < count - 2)
            d = points[i + 1] - points[i - 1];
        else
            d = points[count - 1] - points[count - 2];
        Vec3 across{-d.y, d.x, 0}, unit;
        across.Normalize(unit);
        return (width / 2) * unit;
    };
    for (int i = 0; i + 1 < count; ++i) {
        const Vec3 o0 = offset(i), o1 = offset(i + 1);
        // The corners go round the shape, down one side and back along the other; swapping the
        // last two would make the outline cross itself.
        const Vec3 quad[4] = {points[i] - o0, points[i] + o0, points[i + 1] + o1, points[i + 1] - o1};
        int32_t xs[4], ys[4];
        for (int k = 0; k < 4; ++k)
            ToWindow(quad[k], &xs[k], &ys[k]);
        SYS_FillPolygon(1, 4, xs, ys, int16_t(PenMode()));
    }
    SetDrawn();
}

// Expects four world points: the first, the second, the next to last and the last. Each terminator
// gets the end point first and its neighbour second, so the pairs are passed in opposite order.
void DrawLineEnds(const LineAttributes& attributes, const Vec3* ends, int, int) {
    if (!gCurrentView)
        return;
    const Vec3& normal = gCurrentView->viewNormal;
    const double length = attributes.GetArrowLength();
    const double width = attributes.GetArrowWidth();
    if (attributes.GetStartArrowFlag())
        DrawTerminator(ends[0], ends[1], normal, length, width, attributes.GetStartArrow(), PenMode());
    if (attributes.GetEndArrowFlag())
        DrawTerminator(ends[3], ends[2], normal, length, width, attributes.GetEndArrow(), PenMode());
}

void DrawPointCross(const Vec3& point) {
    int32_t x = 0, y = 0;
    if (MarkerInWindow(point, &x, &y))
        SYS_InvertCross(x, y);
}

void DrawPointSquare(const Vec3& point, int mode) {
    int32_t x = 0, y = 0;
    // MarkerInWindow runs first, so through OpenGL the point is drawn whatever the mode; in the
    // window a mode outside 0 to 2 draws nothing.
    if (MarkerInWindow(point, &x, &y) && mode >= 0 && mode <= 2)
        SYS_DrawPointMarker(x, y, int16_t(mode));
}

void DrawPointDiamond(const Vec3& point, int fillKind) {
    int32_t x = 0, y = 0;
    if (!MarkerInWindow(point, &x, &y))
        return;
    int32_t half = 3;
    // Keeps the diamond's size on paper in step with the print scale: a printScale of 4 gives a
    // half width of 9 pixels.
    if (Printing())
        half = int32_t(std::round(gAppState->printScale * 3 * 0.75));
    const int32_t xs[4] = {x - half, x, x + half, x};
    const int32_t ys[4] = {y, y - half, y, y + half};
    SYS_FillPolygon(1, 4, xs, ys, int16_t(fillKind));
}

// Goes straight to window pixels, even during an OpenGL redraw. Modes other than those tested
// below draw nothing.
void DrawSymbolMarker(int mode, const Vec3& point) {
    if (!gCurrentView)
        return;
    int32_t x = 0, y = 0;
    if (!WorldToWindowInside(point, &x, &y))
        return;
    if (mode == 0 || mode == -2 || mode == -10) {
        SYS_FillEllipse(1, x - 8, y - 8, x + 8, y + 8, 0);
    } else if (mode == 1 || mode == 2 || mode == 10) {
        SYS_FillEllipse(5, x - 8, y - 8, x + 8, y + 8, 0);
        const RgbColor black{0, 0, 0};
        // The triangles form two black diamonds that touch at the centre, one above and one below.
        // Each is a pair sharing a base five pixels from the centre, with one tip at the centre
        // and the other on the circle.
        SYS_FillTriangle(black, x - 5, y - 5, x + 5, y - 5, x, y);
        SYS_FillTriangle(black, x - 5, y - 5, x + 5, y - 5, x, y - 8);
        SYS_FillTriangle(black, x - 5, y + 5, x + 5, y + 5, x, y);
        SYS_FillTriangle(black, x - 5, y + 5, x + 5, y + 5, x, y + 8);
        SetDrawn();
    }
}

void DrawBox(const Vec3& corner, const Vec3& opposite) {
    Vec3 c[8];
    MakeBoxCorners(corner, opposite, c);
    // Each face is copied to its own array, with the first corner repeated to close it.
    // DrawPolyline may project that array in place, while c must keep world points for the four
    // joining edges.
    Vec3 bottom[5] = {c[0], c[1], c[2], c[3], c[0]};
    DrawPolyline(5, bottom, nullptr, 2);
    Vec3 top[5] = {c[4], c[5], c[6], c[7], c[4]};
    DrawPolyline(5, top, nullptr, 2);
    for (int i = 0; i < 4; ++i)
        Segment(c[i], c[i + 4]);
}

// Needs eight corners: 0 to 3 round one face and 4 to 7 round the opposite one, with i joined to i
// + 4.
void DrawHexahedron(const Vec3* corners) {
    if (!gCurrentView)
        return;
    static const int kEdges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                      {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    int32_t drawn[12][4];
    int drawnCount = 0;
    for (const auto& edge : kEdges) {
        int32_t w[4];
        const Vec3& a = corners[edge[0]];
        const Vec3& b = corners[edge[1]];
        gCurrentView->WorldToScreen(a.x, a.y, a.z, &w[0], &w[1]);
        gCurrentView->WorldToScreen(b.x, b.y, b.z, &w[2], &w[3]);
        bool seen = false;
        // An edge whose ends fall on the same pixels as one already drawn is skipped, as happens
        // when a face is seen edge-on or corners coincide.
        for (int k = 0; k < drawnCount && !seen; ++k)
            seen = std::equal(w, w + 4, drawn[k]);
        if (seen)
            continue;
        std::copy(w, w + 4, drawn[drawnCount++]);
        Segment(a, b);
    }
}

// All eight corners are measured, because in a turned view any of them can be the outermost.
void ViewBoxExtents(const Vec3& corner, const Vec3& opposite, Vec3& min, Vec3& max) {
    Vec3 c[8];
    MakeBoxCorners(corner, opposite, c);
    ExtendBoundingBox(c, 8, 1, kBoxInViewCoordinates, min, max);
}

void DrawDirectionArrow(Vec3 point, const Vec3& direction, double length) {
    if (!gCurrentView)
        return;
    Vec3 unit;
    Vec3(direction).Normalize(unit);
    const Vec3 end = point + length * unit;
    Vec3 head[kTerminatorOutlineMax];
    // Passed in as the room in head and then used as the number of outline points to draw.
    int count = kTerminatorOutlineMax;
    TerminatorOutline(end, point, gCurrentView->viewNormal, 0.2 * length, 0.1 * length,
                      kTerminatorFilledTriangle, &count, head);
    DrawPolyline(count, head, nullptr, 2);
    Segment(point, end);
}

// The dash length follows the zoom: g is the world length of three window pixels.
void DrawDashedSegment(Vec3 a, Vec3 b) {
    if (!gCurrentView)
        return;
    Vec3 g0, g1;
    gCurrentView->ScreenToWorld(0, 0, &g0.x, &g0.y, &g0.z);
    gCurrentView->ScreenToWorld(3, 0, &g1.x, &g1.y, &g1.z);
    const double g = PointDistance(g0, g1);
    const double d = PointDistance(a, b);
    // Guards the division below and makes k at least 1; a segment shorter than one dash is drawn
    // whole.
    if (d < g || g <= 0) {
        Segment(a, b);
        return;
    }
    // The segment is split into k equal parts and every second one is drawn. With g = 2 and d =
    // 11, k is 5, each part is 2.2 long and parts 0, 2 and 4 are drawn.
    const int k = int(d / g);
    for (int i = 0; i < k; i += 2)
        Segment(a + (double(i) / k) * (b - a), a + (double(i + 1) / k) * (b - a));
}

// Adds one polyline behind those in the list. The first float of cell 0 counts the polylines; each
// polyline is a header cell holding its point count, followed by one cell per point. After
// polylines of 3 and 2 points the next header goes to cell 8. Returns null when the arguments are
// unusable or the list cannot grow.
DisplayList* AppendDisplayPolyline(DisplayList* list, const Vec3* points, int count) {
    if (!list || count < 0 || (count > 0 && !points))
        return nullptr;
    // The end cell, never past the cells the list has: a damaged count cannot send the walk outside.
    int32_t end = 1;
    if (list->cells && list->capacity > 0) {
        const int32_t polylines = int32_t(list->cells[0]);
        for (int32_t i = 0; i < polylines && end < list->capacity; ++i)
            end += 1 + std::max(0, int32_t(list->cells[3 * end]));
        end = std::min(end, list->capacity);
    }
    // Computed in 64 bits so that a large count cannot overflow before the limit is tested. The
    // extra cell is the header.
    const int64_t needed = int64_t(end) + count + 1;
    if (!list->cells || needed > list->capacity) {
        const int64_t capacity = needed + kDisplayListGrowth;
        // Keeps three times any cell number within 32 bits, since the float indexes are computed
        // as int.
        if (capacity > INT32_MAX / 3)
            return nullptr;
        void* cells = ReallocBlock(list->cells, size_t(capacity) * 3 * sizeof(float), 0);
        if (!cells)
            return nullptr;
        // New cells start at zero, so that a damaged count never reads undefined points.
        const int32_t oldCapacity = list->cells ? list->capacity : 0;
        list->cells = static_cast<float*>(cells);
        list->capacity = int32_t(capacity);
        // For a list that had no cells this also sets the polyline count to zero, so that the
        // increment below starts from a defined value.
        std::fill(list->cells + 3 * size_t(oldCapacity), list->cells + 3 * size_t(capacity), 0.0f);
    }
    float* cells = list->cells;
    cells[0] += 1;
    cells[3 * end] = float(count);
    cells[3 * end + 1] = cells[3 * end + 2] = 0;
    for (int i = 0; i < count; ++i) {
        float* cell = cells + 3 * (end + 1 + i);
        cell[0] = float(points[i].x);
        cell[1] = float(points[i].y);
        cell[2] = float(points[i].z);
    }
    return list;
}

void DrawDisplayList(int mode, const DisplayList* list) {
    if (mode != 5 || !list || !list->cells || list->capacity <= 0)
        return;
    std::vector<Vec3> local;
    Vec3* buffer = gAppState ? gAppState->scratchPoints : nullptr;
    int room = gAppState ? gAppState->scratchCapacity : 0;
    // Pieces share a point, so a buffer with room for fewer than two points would never get
    // further along the polyline.
    if (!buffer || room < 2) {
        local.resize(kScratchCapacity);
        buffer = local.data();
        room = kScratchCapacity;
    }
    const float* cells = list->cells;
    const int32_t polylines = int32_t(cells[0]);
    int32_t cell = 1;
    for (int32_t i = 0; i < polylines && cell < list->capacity; ++i) {
        // A count that runs past the list's cells is cut to what is there.
        const int32_t n = std::min(std::max(0, int32_t(cells[3 * cell])), list->capacity - cell - 1);
        const float* first = cells + 3 * (cell + 1);
        // A polyline longer than the scratch buffer goes in pieces that share their joining point.
        for (int32_t start = 0; start < n;) {
            const int32_t pieceCount = std::min(room, n - start);
            for (int32_t k = 0; k < pieceCount; ++k) {
                const float* p = first + 3 * (start + k);
                // The points are copied because DrawPolyline may project its array in place; the
                // stored list stays unchanged for the next redraw.
                buffer[k] = Vec3{p[0], p[1], p[2]};
            }
            DrawPolyline(pieceCount, buffer, nullptr, 2);
            // Ends the loop once the last point is out. Stepping back to the shared point here
            // would leave pieces of one point that never advance. With room for 4 and 8 points,
            // the pieces are 0 to 3, 3 to 6 and 6 to 7.
            if (start + pieceCount >= n)
                break;
            start += pieceCount - 1;
        }
        cell += 1 + n;
    }
}

// Converts a width in inches to whole pixels, rounding down, with the sign ignored. At 96 dots per
// inch on screen, 0.05 gives 4. With a view the result stays between 1 and kMaxWidthPixels, so
// even a zero width gives one pixel.
int WidthToPixels(double width) {
    if (!gCurrentView)
        return 0;
    double r = SYS_GetScreenDpi();
    int k = 0;
    if (Printing()) {
        r *= gAppState->printScale;
        k = int(std::fabs(gAppState->sheetScale * r * width));
    } else {
        k = int(std::fabs(width) * r);
    }
    return std::clamp(k, 1, kMaxWidthPixels);
}

// A positive width is returned as it is. Any other is resolved to pixels and comes back negative
// in view units, which is the mark for wide drawing: 4 pixels at an xScale of 2 give -2. That path
// also sets the window's pen width to 1.
double LineWidthInView(const LineAttributes& attributes) {
    const double w = attributes.GetWidth();
    if (w > 0)
        return w;
    SYS_SetPenWidth(1);
    const double v = GetEntityLineWidth(nullptr, w);
    const int k = WidthToPixels(v);
    return gCurrentView && gCurrentView->xScale != 0 ? -(k / gCurrentView->xScale) : 0.0;
}
