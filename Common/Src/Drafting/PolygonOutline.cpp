// Polygon outline geometry: the closed point sequence of each subtype, the corner rule of the rectangle
// subtypes, and the exact boundary curves of the rounded, circular and conic-cornered ones.
#include "Drafting/PolygonEntity.h"

#include "Curves/CircleConstructions.h"
#include "Curves/CircleEntity.h"
#include "Curves/ConicEntity.h"
#include "Curves/LineEntity.h"
#include "Drafting/PolygonVectors.h"
#include "Foundation/DynArray.h"
#include "Foundation/Geometry.h"
#include "Foundation/Transform.h"
#include "Model/EntityList.h"

#include <algorithm>
#include <cmath>

namespace pvec = polygon_vectors;

namespace {

// Turns a polygon's stored points, axes, sizes and subtype into a sequence of points and, for some
// subtypes, into separate curve entities. BuildCorners reduces a rectangle's definition to five
// closed corners, from which the plain, rounded, circular and conic-cornered outlines start; the
// other subtypes work from the points directly. BuildOutline is the centre: counting and buffer
// filling call it, and so does the curve building of an inscribed circle. It can write the radius
// member and update a polygon from its curves, so asking for an outline may change the polygon.
constexpr int kRoundedCornerPoints = 8;
constexpr int kInscribedCirclePoints = 25;

Vec3 OutlineMidpoint(const Vec3& a, const Vec3& b) {
    return 0.5 * (a + b);
}

Vec3 OutlineRotated(const Vec3& p, const Vec3& centre, const Vec3& axis, double degrees) {
    Transform rotation;
    MakeRotationAboutLine(centre, axis, degrees, rotation);
    Vec3 out;
    return TransformPoint(out, p, rotation);
}

// The corner radius the rounded outline uses: a radius over half a side gives a quarter of the shorter one.
double RoundedCornerRadius(const Vec3 corners[5], double radius) {
    const double a = PointDistance(corners[1], corners[0]);
    const double b = PointDistance(corners[3], corners[0]);
    // Sides of 10 and 4 with radius 3 give 1: 3 is over half of 4, so the shorter side is
    // quartered. A radius of exactly 2 is kept, and the two arcs then meet in the middle of the
    // short side.
    return radius > a / 2 || radius > b / 2 ? std::fmin(a, b) / 4 : radius;
}

// The number of sides of a regular polygon's shape value, or 0 when it makes none: fewer than three, or
// more than any outline buffer is sized for.
int32_t RegularPolygonSides(double shape) {
    // The finite test comes first because converting NaN or infinity to an integer is undefined.
    // The value is truncated, so 5.9 makes five sides, and the upper bound is one above the
    // maximum so that a fraction on top of the largest count still passes.
    if (!std::isfinite(shape) || shape < 3.0 || shape >= double(kMaxPolygonSides) + 1.0)
        return 0;
    return int32_t(shape);
}

// Point 0 is the centre. Point 1 is a vertex when inscribed and the middle of a side when
// circumscribed. On bad input nothing is appended, so the caller's vector stays empty; otherwise
// it gets one point more than there are sides, the last equal to the first.
void AppendRegularPolygon(const Vec3* points, int32_t pointCount, uint8_t subtype, double shape,
                          const Vec3& normal, std::vector<Vec3>& out) {
    const int32_t sides = RegularPolygonSides(shape);
    if (sides == 0 || !points || pointCount < 2 || (sides == 3 && pointCount != 2))
        return;
    const Vec3& p0 = points[0];
    const Vec3& p1 = points[1];
    out.reserve(size_t(sides) + 1);
    if (sides == 3) {
        const double l = PointDistance(p1, p0);
        if (subtype == kPolygonInscribed) {
            const Vec3 v1 = p0 + pvec::WithLength(OutlineRotated(p1, p0, normal, 120) - p0, l);
            out = {p1, v1, OutlineRotated(v1, p0, normal, 120), p1};
        } else {
            // P1 is the middle of a side, so the vertices lie at twice its distance from the
            // centre (l over the cosine of 60 degrees): two at 60 degrees either side of P1 and
            // one directly opposite it.
            const Vec3 v0 = p0 + pvec::WithLength(OutlineRotated(p1, p0, normal, 60) - p0, 2 * l);
            const Vec3 v1 = p0 - pvec::WithLength(p1 - p0, 2 * l);
            const Vec3 v2 = p0 + pvec::WithLength(OutlineRotated(p1, p0, normal, -60) - p0, 2 * l);
            out = {v0, v1, v2, v0};
        }
        return;
    }
    const double step = 360.0 / sides;
    Vec3 v0 = p1;
    if (subtype == kPolygonCircumscribed) {
        // The first vertex is where the side through P1 (square to the radius) meets the ray at half a
        // step: the inner radius over the cosine of half a step along that ray.
        const Vec3 q = OutlineRotated(p1, p0, normal, step / 2);
        const double inner = PointDistance(p1, p0);
        // For six sides the half step is 30 degrees, so an inner radius of 5 puts the vertex at 5
        // / 0.866, about 5.77, from the centre.
        v0 = p0 + pvec::Scaled(q - p0, inner / std::cos(step / 2 * M_PI / 180.0));
    }
    out.push_back(v0);
    // Each vertex is turned from the first, so that rounding does not gather round many sides.
    for (int32_t k = 1; k < sides; ++k)
        out.push_back(OutlineRotated(v0, p0, normal, step * k));
    out.push_back(v0);
}

} // namespace

// Finds two opposite corners, c0 and c2, from whichever definition the polygon holds, then drops
// c0 onto the two side lines through c2 to get the others. With c0 (0,0), c2 (4,3) and plain x and
// y axes, corner 1 is (4,0) and corner 3 is (0,3). Returns 0 and leaves the array alone when there
// are no points.
int16_t PolygonEntity::BuildCorners(Vec3 corners[5]) {
    if (!points || pointCount < 1)
        return 0;
    const Vec3& p0 = points[0];
    Vec3 c0, c2, u = xAxis, v = yAxis;
    // With two points the exact value of shape tells how they are read: 0 means opposite corners,
    // 1 means the centre and a point towards the middle of a side. Another value falls through to
    // the last case, which uses the centre with width and height.
    if (pointCount == 2 && shape == 0.0) {
        c0 = p0;
        c2 = points[1];
    } else if (pointCount == 2 && shape == 1.0) {
        const Vec3 hw = pvec::WithLength(points[1] - p0, width / 2);
        const Vec3 hh = pvec::WithLength(Cross(hw, Cross(xAxis, yAxis)), height / 2);
        c0 = p0 - hw + hh;
        c2 = p0 + hw - hh;
        // The sides now follow the direction to the second point, so the feet below must be taken
        // along these vectors instead of the plane axes.
        u = hw;
        v = hh;
    } else if (pointCount == 3) {
        // The second point counts by its part along the x axis and the third by its part along y.
        // With the centre at the origin, points (3,1) and (1,2) give half sides of 3 and 2, so c0
        // is (-3,2) and c2 is (3,-2).
        const Vec3 a = pvec::Foot(points[1], p0, xAxis) - p0;
        const Vec3 b = pvec::Foot(points[2], p0, yAxis) - p0;
        c0 = p0 - a + b;
        c2 = p0 + a - b;
    } else {
        const Vec3 hw = pvec::Scaled(xAxis, width / 2);
        const Vec3 hh = pvec::Scaled(yAxis, height / 2);
        c0 = p0 - hw + hh;
        c2 = p0 + hw - hh;
    }
    corners[0] = c0;
    corners[1] = pvec::Foot(c0, c2, v);
    corners[2] = c2;
    corners[3] = pvec::Foot(c0, c2, u);
    corners[4] = c0;
    return 1;
}

// An empty vector means that no outline could be made. The from-curves and arbitrary subtypes
// return their points as stored, so whether those are closed depends on who set them.
std::vector<Vec3> PolygonEntity::BuildOutline() {
    std::vector<Vec3> out;
    const uint8_t subtype = attributes.subtype;
    Vec3 c[5];
    switch (subtype) {
    case kPolygonRectangle:
        if (BuildCorners(c))
            out.assign(c, c + 5);
        break;
    case kPolygonRounded: {
        if (!BuildCorners(c))
            break;
        // Taken from the corners and not from the plane axes, because the corners may run either
        // way round: dragging a diagonal to the other side reverses them, and the arcs must turn
        // with them.
        const Vec3 normal = UnitVector(Cross(c[1] - c[0], c[3] - c[0]));
        const double r = RoundedCornerRadius(c, radius);
        // Corner i fills the eight slots from 8 * i, and the 33rd slot repeats the first point to
        // close the outline.
        out.resize(4 * kRoundedCornerPoints + 1);
        for (int i = 0; i < 4; ++i) {
            const Vec3& corner = c[i];
            const Vec3& previous = c[(i + 3) % 4];
            const Vec3& next = c[i + 1];
            // For corner (0,0) with the previous corner at (0,10), the next at (10,0) and r 2, the
            // arc starts at (0,2) about the centre (2,2) and ends at (2,0). The straight sides
            // need no points of their own: they join one arc to the next.
            const Vec3 start = corner + r * UnitVector(previous - corner);
            const Vec3 centre = start + r * UnitVector(next - corner);
            SampleArcPoints(&centre, start, kRoundedCornerPoints, 90, normal,
                            &out[size_t(i * kRoundedCornerPoints)]);
        }
        out.back() = out.front();
        break;
    }
    case kPolygonInscribedCircle: {
        if (!BuildCorners(c))
            break;
        const Vec3 centre = OutlineMidpoint(c[0], c[2]);
        // The smaller half side, so a 10 by 4 rectangle gets radius 2. It is stored in the polygon
        // because BuildBoundaryCurves reads it back.
        radius = std::fmin(PointDistance(centre, OutlineMidpoint(c[0], c[1])),
                           PointDistance(centre, OutlineMidpoint(c[1], c[2])));
        const Vec3 normal = UnitVector(Cross(c[2] - c[1], c[0] - c[1]));
        out.resize(kInscribedCirclePoints);
        SampleCirclePoints(centre, radius, &normal, kInscribedCirclePoints, out.data());
        break;
    }
    case kPolygonConicCorners: {
        if (!BuildCorners(c))
            break;
        const Vec3 middles[4] = {OutlineMidpoint(c[0], c[1]), OutlineMidpoint(c[1], c[2]),
                                 OutlineMidpoint(c[2], c[3]), OutlineMidpoint(c[3], c[0])};
        // One temporary conic serves all four corners: made for the first, given new points for
        // the rest, and deleted after the loop.
        ConicEntity* conic = nullptr;
        bool made = true;
        for (int i = 0; i < 4 && made; ++i) {
            // Corner i runs from the middle of the side before it to the middle of the side after it.
            const Vec3& start = middles[(i + 3) % 4];
            const Vec3& end = middles[i];
            const Vec3 defining[4] = {start, end, c[i], ConicShoulderPoint(start, end, c[i], shape)};
            if (!conic) {
                conic = MakeConicFromFourPoints(defining);
                if (conic)
                    conic->attributes.resolutionLevel = attributes.resolutionLevel;
            } else {
                conic->SetPoints(defining, 4);
            }
            made = conic && conic->Regenerate();
            // The conic's own display points follow the kernel's spacing: its resolution's number of
            // points is taken evenly along it instead.
            const int n = made ? std::max<int>(2, conic->GetResolutionValue()) : 0;
            for (int k = 0; made && k < n; ++k) {
                Vec3 p{0, 0, 0};
                made = conic->Evaluate(1, double(k) / double(n - 1), &p, nullptr) != 0;
                out.push_back(p);
            }
        }
        if (conic)
            conic->DeleteThis(1);
        // If any corner fails the whole outline is dropped, so callers never get a partly built
        // boundary.
        if (made)
            out.push_back(out.front());
        else
            out.clear();
        break;
    }
    case kPolygonFromCurves:
        UpdateFromCurves();
        [[fallthrough]];
    case kPolygonArbitrary:
        if (points && pointCount > 0)
            out.assign(points, points + pointCount);
        break;
    case kPolygonInscribed:
    case kPolygonCircumscribed:
        AppendRegularPolygon(points, pointCount, subtype, shape, Cross(xAxis, yAxis), out);
        break;
    case kPolygonCentreCorner:
    case kPolygonRotatedCentre: {
        if (!points || pointCount < 1)
            break;
        const Vec3& p0 = points[0];
        // Only the first point is read here; the size comes from the width and height fields. Code
        // that moves the defining points has to keep those fields in step. Around (0,0) with width
        // 4 and height 2 the sequence starts at (-2,-1) and goes on to (-2,1).
        const Vec3 hw = pvec::Scaled(xAxis, width / 2), hh = pvec::Scaled(yAxis, height / 2);
        out = {p0 - hw - hh, p0 - hw + hh, p0 + hw + hh, p0 + hw - hh, p0 - hw - hh};
        break;
    }
    case kPolygonTwoCorners:
    case kPolygonRotatedCorners: {
        if (!points || pointCount < 1)
            break;
        const Vec3& p0 = points[0];
        const Vec3 w = pvec::Scaled(xAxis, width), h = pvec::Scaled(yAxis, height);
        out = {p0, p0 + w, p0 + w + h, p0 + h, p0};
        break;
    }
    default:
        break;
    }
    return out;
}

int32_t PolygonEntity::OutlinePointCount() {
    return int32_t(BuildOutline().size());
}

// Copies all or nothing: the count is set to 0 first and stays so when the outline is empty or
// larger than the capacity. OutlinePointCount gives the capacity needed, closing point included.
int16_t PolygonEntity::BuildOutline(Vec3* out, int32_t* count, int32_t capacity) {
    if (count)
        *count = 0;
    const std::vector<Vec3> outline = BuildOutline();
    if (!out || !count || outline.empty() || int64_t(outline.size()) > int64_t(capacity))
        return 0;
    for (size_t i = 0; i < outline.size(); ++i)
        out[i] = outline[i];
    *count = int32_t(outline.size());
    return 1;
}

// Returns the number of slots to look at, not the number of curves made: a slot below that number
// can still be null, so callers must test each one.
int32_t PolygonEntity::BuildBoundaryCurves(DrawingEntity* out[8]) {
    for (int i = 0; i < 8; ++i)
        out[i] = nullptr;
    const uint8_t subtype = attributes.subtype;
    Vec3 c[5];
    // The range test relies on the order of the subtype values. Corners are needed for everything
    // that follows, so a polygon without points gives 0 here.
    if (subtype < kPolygonRounded || subtype > kPolygonConicCorners || !BuildCorners(c))
        return 0;
    auto keep = [](DrawingEntity* curve) {
        if (curve && gDrawing)
            gDrawing->AddEntity(curve);
        return curve;
    };
    if (subtype == kPolygonRounded) {
        // The radius the outline uses: an unreduced radius over half a side would make lines that overlap
        // or run backwards.
        const double r = RoundedCornerRadius(c, radius);
        // Even slots hold the sides and odd slots the arc after each side. For i 3 the side runs
        // from corner 3 to corner 4, which repeats corner 0, and the modulo makes corner 1 the
        // next one.
        for (int i = 0; i < 4; ++i) {
            const Vec3& first = c[i];
            const Vec3& corner = c[i + 1];
            const Vec3& next = c[(i + 2) % 4];
            const Vec3 u = UnitVector(corner - first), v = UnitVector(next - corner);
            const Vec3 ends[2] = {first + r * u, corner - r * u};
            out[2 * i] = MakeLineEntity(ends, 2);
            // With radius 0 the corners are sharp: the odd slots stay null though 8 is still
            // returned.
            if (r > 0) {
                const Vec3 centre = corner - r * u + r * v;
                const Vec3 arc[2] = {centre, corner - r * u};
                const Vec3 normal = UnitVector(Cross(u, v));
                const Vec3 start = arc[1] - centre;
                out[2 * i + 1] = keep(MakeCircleEntity(arc, &normal, &start, 90, attributes.resolutionLevel));
            }
        }
        return 8;
    }
    if (subtype == kPolygonInscribedCircle) {
        // The radius is the one the outline stores: built here, so that a polygon never drawn has one.
        BuildOutline();
        const Vec3 centre = OutlineMidpoint(c[0], c[2]);
        const Vec3 through[2] = {centre, centre + pvec::Scaled(xAxis, radius)};
        CircleEntity* circle = MakeCircleCentrePoint(through);
        if (!circle)
            return 0;
        circle->SetXAxis(xAxis);
        circle->SetNormal(Cross(yAxis, xAxis));
        circle->Regenerate();
        out[0] = keep(circle);
        return 1;
    }
    const Vec3 middles[4] = {OutlineMidpoint(c[0], c[1]), OutlineMidpoint(c[1], c[2]),
                             OutlineMidpoint(c[2], c[3]), OutlineMidpoint(c[3], c[0])};
    for (int i = 0; i < 4; ++i) {
        const Vec3& start = middles[(i + 3) % 4];
        const Vec3& end = middles[i];
        // The same four points as in BuildOutline, so the curves and the drawn outline describe
        // the same conics; a change to one has to be made in the other.
        const Vec3 defining[4] = {start, end, c[i], ConicShoulderPoint(start, end, c[i], shape)};
        out[i] = keep(MakeConicFromFourPoints(defining));
    }
    return 4;
}

int32_t PolygonEntity::GetOutlineCurves(DynArray* curves) {
    DrawingEntity* made[8];
    const int32_t slots = BuildBoundaryCurves(made);
    int32_t count = 0;
    for (int32_t i = 0; i < slots; ++i) {
        // Counts what the array really took, so empty slots and failed appends are left out of the
        // answer.
        if (made[i] && curves && curves->Append(made[i]))
            ++count;
    }
    return count;
}
