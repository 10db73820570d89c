// Line terminators: names, outlines from the head frame, and drawing in the window or through OpenGL.
#include "Drafting/Terminators.h"

#include "Drafting/PolylineDrawing.h"
#include "Foundation/SafeMath.h"
#include "Foundation/TextCompare.h"
#include "Foundation/Transform.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"
#include "Model/LineAttributes.h"
#include "Platform/SysDraw.h"
#include "Platform/SysGL.h"
#include "Views/ViewRecord.h"

#include <cmath>
#include <initializer_list>

namespace {

// The index is the style code minus one, so the order must follow the codes: "{none}" at index 3
// is code 4. TerminatorName and TerminatorFromName both rely on it.
const char16_t* const kNames[kTerminatorStyleCount] = {
    u"Filled Chevron",
    u"Filled Triangle",
    u"Frame Chevron",
    u"{none}",
    u"Slash Right",
    u"Slash Left",
    u"Filled Circle",
    u"Frame Circle",
    u"Filled Datum",
    u"Frame Datum",
    u"X",
    u"Plain",
    u"ISO",
};

constexpr int kGLCirclePoints = 16;

// The head frame of a terminator: the arriving direction u, the side direction p in the head's plane,
// the middle of the back b, the half-width offset w and the chevron's notch m.
struct HeadFrame {
    Vec3 u, p, b, w, m;

    // Everything is measured back from the tip, and the notch lies 0.8 of the length behind it.
    // With t = (10,0,0), f at the origin, n = (0,0,1), l = 5 and h = 2: u = (1,0,0), p = (0,1,0),
    // b = (5,0,0), w = (0,1,0), m = (6,0,0). The line needs a length and n must not run along it,
    // or there is no side direction.
    HeadFrame(const Vec3& t, const Vec3& f, const Vec3& n, double l, double h) {
        Vec3 d = t - f;
        d.Normalize(u);
        Vec3 side = Cross(n, u);
        side.Normalize(p);
        b = t - l * u;
        w = (h / 2) * p;
        m = t - 0.8 * l * u;
    }
};

bool DrawingThroughGL() {
    return gAppState && gAppState->directDraw && !gAppState->printing;
}

// Outlines points with the polyline drawing, on a copy because the window path overwrites them.
void OutlinePoints(const Vec3* points, int count) {
    Vec3 copy[kTerminatorOutlineMax > kGLCirclePoints ? kTerminatorOutlineMax : kGLCirclePoints];
    for (int i = 0; i < count; ++i)
        copy[i] = points[i];
    DrawPolyline(count, copy, nullptr, 2);
}

// The listed points mapped to the window and filled as one polygon, closed with its first point.
void WindowFill(const Vec3* points, int count, int mode) {
    int32_t xs[kTerminatorOutlineMax + 1], ys[kTerminatorOutlineMax + 1];
    for (int i = 0; i < count; ++i)
        gCurrentView->WorldToScreen(points[i].x, points[i].y, points[i].z, &xs[i], &ys[i]);
    xs[count] = xs[0];
    ys[count] = ys[0];
    SYS_FillPolygon(1, count + 1, xs, ys, int16_t(std::abs(mode)));
    SetDrawn();
}

// The listed points drawn as a closed outline with the window pen.
void WindowOutline(const Vec3* points, int count) {
    int32_t x0 = 0, y0 = 0;
    gCurrentView->WorldToScreen(points[0].x, points[0].y, points[0].z, &x0, &y0);
    SYS_MoveTo(x0, y0);
    for (int i = 1; i < count; ++i) {
        int32_t x = 0, y = 0;
        gCurrentView->WorldToScreen(points[i].x, points[i].y, points[i].z, &x, &y);
        SYS_LineTo(x, y);
    }
    SYS_LineTo(x0, y0);
    SetDrawn();
}

void GLFill(const Vec3* points, int count) {
    SYS_GLDrawPolygon(points, int16_t(count));
    SetDrawn();
}

// The head is centred on the tip with l as its diameter. Through OpenGL it is a polygon in the
// view plane; in the window it is filled in pixels, with a radius taken from l mapped to the
// screen.
void DrawCircleHead(const Vec3& t, double l, int style, int mode) {
    if (DrawingThroughGL()) {
        Vec3 circle[kGLCirclePoints];
        CircleOutline(t, l / 2, kGLCirclePoints, circle);
        if (style == kTerminatorFilledCircle)
            GLFill(circle, kGLCirclePoints);
        else
            OutlinePoints(circle, kGLCirclePoints);
        return;
    }
    int32_t x = 0, y = 0;
    gCurrentView->WorldToScreen(t.x, t.y, t.z, &x, &y);
    if (!InsideWindow(x, y))
        return;
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    gCurrentView->WorldToScreen(0, 0, 0, &x0, &y0);
    gCurrentView->WorldToScreen(l, l, l, &x1, &y1);
    const int32_t r = std::abs(x1 - x0) / 2;
    if (style == kTerminatorFrameCircle) {
        SYS_FillEllipse(5, x - r, y - r, x + r, y + r, 0);
    } else if (mode != 2) {
        SYS_FillEllipse(2, x - r, y - r, x + r, y + r, 0);
    } else {
        // The ellipse fill has no inverting kind: an inverted disc keeps the head visible in rubber-band
        // drawing, and drawing it again erases it.
        constexpr int kSides = 24;
        int32_t xs[kSides + 1], ys[kSides + 1];
        for (int i = 0; i <= kSides; ++i) {
            const double a = 2 * kPi * i / kSides;
            xs[i] = x + int32_t(std::lround(r * std::cos(a)));
            ys[i] = y + int32_t(std::lround(r * std::sin(a)));
        }
        SYS_FillPolygon(1, kSides + 1, xs, ys, 2);
    }
    SetDrawn();
}

} // namespace

// Callers must use the returned pointer rather than the buffer: when the copy fails it is the name
// in the static table.
const char16_t* TerminatorName(int code, char16_t* buffer, int capacity) {
    if (code < 1 || code > kTerminatorStyleCount)
        return nullptr;
    const char16_t* name = kNames[code - 1];
    return CopyWideN(buffer, name, capacity) ? buffer : name;
}

int TerminatorFromName(const char16_t* text) {
    for (int code = 1; text && code <= kTerminatorStyleCount; ++code)
        if (EqualsNoCase(kNames[code - 1], text, -1))
            return code;
    return kTerminatorNone;
}

void CircleOutline(const Vec3& centre, double radius, int n, Vec3* points) {
    // Without a view nothing is written, so the caller must not count the points then;
    // TerminatorOutline sets its count to 0 in that case.
    if (n <= 0 || !gCurrentView)
        return;
    Vec3 up = gCurrentView->up - gCurrentView->ref;
    Vec3 direction;
    up.Normalize(direction);
    points[0] = centre + radius * direction;
    if (n == 1)
        return;
    Transform step;
    MakeRotationAboutLine(centre, gCurrentView->viewNormal, -360.0 / (n - 1), step);
    // Each point is the one before it turned by the step; the last is copied from the first so
    // that rounding leaves no gap.
    for (int i = 1; i < n - 1; ++i)
        step.ApplyToPoint(points[i], points[i - 1]);
    points[n - 1] = points[0];
}

void TerminatorOutline(const Vec3& t, const Vec3& f, const Vec3& n, double l, double h, int style, int* count,
                       Vec3* points) {
    // Read before the count is cleared, since one variable carries the room in and the number of
    // points out.
    const int room = *count;
    *count = 0;
    const HeadFrame head(t, f, n, l, h);
    // All or nothing: an outline that does not fit leaves the count at 0 instead of giving a
    // cut-off shape.
    auto put = [&](std::initializer_list<Vec3> list) {
        if (int(list.size()) > room)
            return;
        for (const Vec3& point : list)
            points[(*count)++] = point;
    };
    switch (style) {
    case kTerminatorFilledChevron:
    case kTerminatorFrameChevron:
    case kTerminatorPlain:
        // Down one side, in to the notch, out again and back to the tip. DrawTerminator relies on
        // this order, taking points 0-1 and 3-4 as the two arms of the plain style.
        put({t, head.b - head.w, head.m, head.b + head.w, t});
        break;
    case kTerminatorFilledTriangle:
    case kTerminatorIso:
        put({t, head.b - head.w, head.b + head.w, t});
        break;
    case kTerminatorSlashRight:
    case kTerminatorSlashLeft: {
        const Vec3 along = (l / 2) * head.u;
        const Vec3 side = (l / 2) * head.p;
        // The stroke runs through the tip, its second end being p0 mirrored in t. With t =
        // (10,0,0), u along x, p along y and l = 4, the right slash goes from (12,2,0) to (8,-2,0)
        // and the left from (8,2,0) to (12,-2,0). The other pair of points carries the line l / 2
        // past the tip.
        const Vec3 p0 = style == kTerminatorSlashRight ? t + along + side : t - along + side;
        put({p0, 2.0 * t - p0, t, t + along});
        break;
    }
    case kTerminatorFilledCircle:
    case kTerminatorFrameCircle:
        if (room > 0) {
            CircleOutline(t, l / 2, room, points);
            *count = gCurrentView ? room : 0;
        }
        break;
    case kTerminatorFilledDatum:
    case kTerminatorFrameDatum:
        // Turned round against the triangle: the base of width h lies across the tip and the apex
        // l back on the line.
        put({t - head.w, t - l * head.u, t + head.w, t - head.w});
        break;
    case kTerminatorCross: {
        // This case writes its points directly and not through put, so it checks the room itself.
        if (!gCurrentView || room < 4)
            break;
        Vec3 q = t;
        // The strokes are laid out along the view's own axes, so neither the line's direction nor
        // n affects them. The points come in pairs, one pair per stroke, as DrawTerminator joins
        // them.
        gCurrentView->ProjectPoints(1, &q);
        const double half = l / 2;
        const Vec3 view[4] = {
            {q.x, q.y - half, 0}, {q.x, q.y + half, 0}, {q.x - half, q.y, 0}, {q.x + half, q.y, 0}};
        for (const Vec3& v : view) {
            Vec3& w = points[(*count)++];
            gCurrentView->ViewToWorld(v.x, v.y, v.z, &w.x, &w.y, &w.z);
        }
        break;
    }
    default:
        break;
    }
}

// The style decides how the points from TerminatorOutline are filled or joined. The mode reaches
// only the window fills and the circle head; the polyline, segment and OpenGL calls do not receive
// it. A style without a case, such as kTerminatorNone, draws nothing.
void DrawTerminator(const Vec3& t, const Vec3& f, const Vec3& n, double l, double h, int style, int mode) {
    if (!gCurrentView)
        return;
    const bool gl = DrawingThroughGL();
    Vec3 outline[kTerminatorOutlineMax];
    int count = kTerminatorOutlineMax;
    if (style != kTerminatorFilledCircle && style != kTerminatorFrameCircle)
        TerminatorOutline(t, f, n, l, h, style, &count, outline);
    switch (style) {
    case kTerminatorFilledChevron:
        if (gl) {
            GLFill(outline, 4);
        } else {
            WindowOutline(outline, 4);
            WindowFill(outline, 4, mode);
        }
        OutlinePoints(outline, 5);
        break;
    case kTerminatorFilledTriangle:
        if (gl) {
            GLFill(outline, 3);
            OutlinePoints(outline, 4);
        } else {
            WindowFill(outline, 3, mode);
        }
        break;
    case kTerminatorFrameChevron:
        OutlinePoints(outline, 5);
        break;
    case kTerminatorSlashRight:
    case kTerminatorSlashLeft:
    case kTerminatorCross:
        Segment(outline[0], outline[1]);
        Segment(outline[2], outline[3]);
        break;
    case kTerminatorFilledCircle:
    case kTerminatorFrameCircle:
        DrawCircleHead(t, l, style, mode);
        break;
    case kTerminatorFilledDatum:
        if (gl) {
            GLFill(outline, 4);
        } else {
            WindowOutline(outline, 3);
            WindowFill(outline, 3, mode);
        }
        OutlinePoints(outline, 4);
        break;
    case kTerminatorFrameDatum:
        OutlinePoints(outline, 4);
        break;
    case kTerminatorPlain:
        // Leaves out points 1-2 and 2-3, the edges through the notch, so that the arrowhead stays
        // open.
        Segment(outline[0], outline[1]);
        Segment(outline[3], outline[4]);
        break;
    case kTerminatorIso:
        // The triangle's outline; its three sides as the chevron's two and the back.
        {
            const HeadFrame head(t, f, n, l, h);
            const Vec3 back1 = head.b - head.w, back2 = head.b + head.w;
            Segment(t, back1);
            Segment(back2, t);
            Segment(back1, back2);
        }
        break;
    default:
        break;
    }
}

// With fewer than two points or no view it returns with the count, the points and the closed flag
// untouched.
void LineEndOutline(int* count, Vec3* points, const LineAttributes& attributes, int* closed, bool atStart) {
    if (*count < 2 || !gCurrentView)
        return;
    *closed = 1;
    // Copies, not references: the outline is written over points, and CircleOutline still needs
    // its centre after it has stored points[0].
    const Vec3 t = points[0];
    const Vec3 f = points[1];
    const int style = atStart ? attributes.GetStartArrow() : attributes.GetEndArrow();
    // For a circle the count is the number of points wanted; the other outlines fill their own count.
    if (style != kTerminatorFilledCircle && style != kTerminatorFrameCircle)
        *count = kTerminatorOutlineMax;
    TerminatorOutline(t, f, gCurrentView->viewNormal, attributes.GetArrowLength(), attributes.GetArrowWidth(),
                      style, count, points);
    // A style of kTerminatorNone leaves *closed at 1 with a count of 0, so a caller must look at
    // the count first.
    if (style == kTerminatorSlashRight || style == kTerminatorSlashLeft || style == kTerminatorCross ||
        style == kTerminatorPlain)
        *closed = 0;
}
