// Hatch line generation: scan lines of every family across the boundaries' region, cut at their
// crossings by the even-odd rule and then into the family's dashes.
#include "Drafting/HatchPattern.h"

#include "AcisGEI/AcisBody.h"
#include "Curves/CurveEntity.h"
#include "Curves/CurveServices.h"
#include "Curves/LineEntity.h"
#include "Foundation/Geometry.h"
#include "Foundation/PolygonGeometry.h"
#include "Foundation/Transform.h"
#include "Model/DrawingEntity.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Turns boundaries and a pattern into hatch segments, handed back as pairs of points.
// GenerateLines first has SetUpPlane store the plane's normal, origin and axes in the pattern,
// which the later steps read, and then runs GenerateFamily for each line family. That measures the
// boundaries along the family's axes, lays scan lines across them, collects and sorts the
// crossings of each line, and passes them to ClipDashes, which cuts the inside spans into dashes.
// A line whose crossings can't be paired is shifted a little and tried again.
constexpr int kTries = 100;
// The shift after a failed attempt, as a fraction of the reach. With a reach of 60 each shift is
// 0.12, and the 99 possible shifts add up to just under a fifth of the reach.
constexpr double kRetryStep = 0.002;
// Neighbouring crossings nearer than this count as one place hit twice, as at a corner, where the
// in and out order can't be relied on.
constexpr double kCloseCrossings = 0.0001;
// BoundaryExtents leaves its start value of 1e20 when it finds no box, which is above this limit.
constexpr double kNoBox = 1e8;
constexpr double kUnsetBox = 1e7;
constexpr int kCrossingsPerPair = 50; // what one curve intersection hands back at most
// A family from a damaged drawing may ask for more lines or dash pieces than any drawing needs; past
// these it draws nothing rather than hold the program for hours.
constexpr double kMostScanLines = 200000;
constexpr double kMostPieces = 20000000;

Vec3 Add(const Vec3& p, double t, const Vec3& d) {
    return Vec3{p.x + t * d.x, p.y + t * d.y, p.z + t * d.z};
}

void Append(DynArray& out, const Vec3& p) {
    out.Append(&p);
}

// The nearest multiple of step; ties go up.
double NearestMultiple(double value, double step) {
    // Written as a negation so that a step that is not a number also gives 0, like a zero or
    // negative one.
    if (!(step > 0))
        return 0;
    // For example 7 with step 3 gives floor(2.83) * 3 = 6, and the tie 7.5 gives floor(3.0) * 3 =
    // 9.
    return std::floor(value / step + 0.5) * step;
}

double SmallestDash(const HatchLineFamily& family) {
    double smallest = 0;
    for (int i = 0; i < family.DashCount(); ++i)
        if (smallest == 0 || family.dashes[i] < smallest)
            smallest = family.dashes[i];
    return smallest;
}

} // namespace

// The normal comes from all boundaries together, the point from the first one. A first boundary
// that is neither a curve nor an entity of kind 7 with points gives 0, and then nothing is
// hatched.
int16_t GetBoundaryPlane(const DynArray& boundaries, Vec3& normal, Vec3& point) {
    if (boundaries.GetCount() == 0)
        return 0;
    if (!ComputeEntityListNormal(&boundaries, normal))
        return 0;
    // A plane facing down a world axis is hatched as the one facing up it.
    for (double* c : {&normal.x, &normal.y, &normal.z})
        if (*c < -0.9999)
            *c = 1.0;
    auto* first = static_cast<DrawingEntity*>(boundaries.At(0));
    if (!first)
        return 0;
    if (first->GetFamily() == 1) {
        return static_cast<CurveEntity*>(first)->Evaluate(1, 0.0, &point, nullptr) ? 1 : 0;
    }
    if (first->Kind() == 7 && first->pointCount > 0 && first->points) {
        point = first->points[0];
        return 1;
    }
    return 0;
}

int16_t HatchPattern::SetUpPlane(const DynArray& boundaries) {
    // Tested before anything is stored, so a bad rotation or scale leaves the pattern's plane as
    // it was.
    if (!std::isfinite(rotation) || !std::isfinite(scale))
        return 0;
    Vec3 planeNormal, planePoint;
    if (!GetBoundaryPlane(boundaries, planeNormal, planePoint))
        return 0;
    normal = planeNormal;
    const Vec3 worldOrigin{0, 0, 0};
    // The origin is the world origin dropped onto the plane, not a point of the boundary. Hatches
    // in the same plane therefore count their lines from the same place, and neighbouring regions
    // with one pattern line up.
    ProjectPointToPlane(origin, worldOrigin, normal, planePoint);
    if (!MakePerpendicularAxes(normal, xAxis, yAxis))
        return 0;
    Transform turn;
    MakeRotationAboutLine(worldOrigin, normal, rotation, turn);
    // Copies, because the turned axes are written back into the members they are read from.
    Vec3 x = xAxis, y = yAxis;
    TransformPoint(xAxis, x, turn);
    TransformPoint(yAxis, y, turn);
    return 1;
}

void HatchPattern::FamilyAxes(const HatchLineFamily& family, Vec3& a, Vec3& b) const {
    a = xAxis;
    b = yAxis;
    // A turn this small is taken as none, and the pattern's own axes are used unchanged.
    if (std::fabs(family.LayerRotation) <= 0.000036)
        return;
    // The origin lies on the normal through the world origin, so this only turns the directions.
    Transform turn;
    const Vec3 zero{0, 0, 0};
    MakeRotationAboutLine(zero, normal, family.LayerRotation, turn);
    Vec3 ta, tb;
    TransformPoint(ta, xAxis, turn);
    TransformPoint(tb, yAxis, turn);
    ta.Normalize(a);
    tb.Normalize(b);
}

void HatchPattern::GivenOrFamilyAxes(const HatchLineFamily& family, const Vec3* givenA, const Vec3* givenB,
                                     Vec3& a, Vec3& b) const {
    // Both axes have to be given; a single one is ignored and the family's are worked out.
    if (givenA && givenB) {
        a = *givenA;
        b = *givenB;
    } else {
        FamilyAxes(family, a, b);
    }
}

void HatchPattern::BoundaryExtents(const HatchLineFamily& family, Vec3& d, Vec3& e,
                                   const DynArray& boundaries, const Vec3* givenA, const Vec3* givenB) const {
    Vec3 a, b;
    GivenOrFamilyAxes(family, givenA, givenB, a, b);
    // d and e are not world points but the lowest and highest distances from the origin along a, b
    // and the normal. They start inverted, so with no usable box d.x stays above e.x, which
    // GenerateFamily tests.
    d = Vec3{1e20, 1e20, 1e20};
    e = Vec3{-1e20, -1e20, -1e20};
    const Vec3 directions[3] = {a, b, normal};
    for (int i = 0; i < boundaries.GetCount(); ++i) {
        auto* entity = static_cast<DrawingEntity*>(boundaries.At(i));
        if (!entity)
            continue;
        // A curve with neither box nor points has not been generated yet; without this it would be
        // skipped and the extents would come out too small.
        if (!entity->extents && entity->GetFamily() == 1 && entity->pointCount == 0) {
            entity->RegenGeometry(0, 0, 0);
            entity->UpdateExtents(17);
        }
        if (!entity->extents || entity->extents->worldMin.x > kUnsetBox)
            continue;
        Vec3 corners[8];
        MakeBoxCorners(entity->extents->worldMin, entity->extents->worldMax, corners);
        // All eight corners are needed because the box follows the world axes and the family may
        // be turned. For a box from (0,0) to (1,1) and an axis at 45 degrees the range is 0 to
        // 1.414.
        for (const Vec3& corner : corners) {
            const Vec3 offset = corner - origin;
            double* low[3] = {&d.x, &d.y, &d.z};
            double* high[3] = {&e.x, &e.y, &e.z};
            for (int k = 0; k < 3; ++k) {
                const double t = Dot(offset, directions[k]);
                *low[k] = std::min(*low[k], t);
                *high[k] = std::max(*high[k], t);
            }
        }
    }
}

void HatchPattern::FamilyCentre(const HatchLineFamily& family, Vec3& c, const DynArray* boundaries,
                                const Vec3* givenA, const Vec3* givenB, const Vec3* givenD,
                                const Vec3* givenE) const {
    if (!boundaries) {
        c = origin;
        return;
    }
    Vec3 a, b;
    GivenOrFamilyAxes(family, givenA, givenB, a, b);
    Vec3 d, e;
    if (givenD && givenE) {
        d = *givenD;
        e = *givenE;
    } else {
        BoundaryExtents(family, d, e, *boundaries, &a, &b);
    }
    // A scale of practically zero counts as 1, as in GenerateFamily and the dash code; the places
    // must agree or lines and dashes would be spaced differently.
    const double s = std::fabs(scale) > 1e-6 ? std::fabs(scale) : 1.0;
    // The middle of the extents is snapped to whole periods and layers, so the lines hold their
    // places when the boundary changes. With a layer height of 5 and extents from 3 to 20 across,
    // the middle 11.5 snaps to 10.
    const double along = NearestMultiple((d.x + e.x) / 2, family.Period() * s);
    const double across = NearestMultiple((d.y + e.y) / 2, family.LayerHeight * s);
    c = Add(Add(origin, along, a), across, b);
}

// An insertion sort by distance along a, moving keys and points together. The answer 1 means that
// two neighbours nearly coincide and the caller should not pair them; the points are sorted either
// way.
int16_t SortCrossings(const Vec3& p, const Vec3& a, Vec3* points, int count) {
    std::vector<double> t(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        t[size_t(i)] = Dot(points[i] - p, a);
    for (int i = 1; i < count; ++i) {
        const double key = t[size_t(i)];
        const Vec3 point = points[i];
        int j = i - 1;
        while (j >= 0 && t[size_t(j)] > key) {
            t[size_t(j) + 1] = t[size_t(j)];
            points[j + 1] = points[j];
            --j;
        }
        t[size_t(j) + 1] = key;
        points[j + 1] = point;
    }
    for (int i = 1; i < count; ++i)
        if (PointDistance(points[i - 1], points[i]) < kCloseCrossings)
            return 1;
    return 0;
}

int16_t HatchPattern::GenerateFamily(const HatchLineFamily& family, DynArray& out,
                                     const DynArray& boundaries) {
    if (!family.IsDrawable())
        return 0;
    Vec3 a, b, d, e;
    FamilyAxes(family, a, b);
    BoundaryExtents(family, d, e, boundaries, &a, &b);
    if (d.x > kNoBox || e.x > kNoBox || d.x > e.x)
        return 0;
    Vec3 c;
    FamilyCentre(family, c, &boundaries, &a, &b, &d, &e);
    // Half the diagonal of the extents plus a fifth of that half. Extents of 30 by 40 have a
    // diagonal of 50 and give a reach of 30, where 25 would just meet the corners from the exact
    // middle.
    const double reach = 0.6 * PointDistance(d, e);
    const double s = std::fabs(scale) > 1e-6 ? std::fabs(scale) : 1.0;
    const double h = family.LayerHeight * s;
    const double spacing = family.LineSpacing * s;
    const double yoff = family.OrigYOffset * s;
    if (!(reach > 0) || !std::isfinite(reach) || !std::isfinite(h) || !(h > 0) || !std::isfinite(spacing) ||
        !std::isfinite(yoff))
        return 0;

    // One layer more is taken below, since a layer's later lines lie j * spacing from its start.
    // With reach 30, height 5 and no offset the layers run from -7 to 6, which is 14.
    const double firstLayer = -1 - std::trunc((reach + yoff) / h);
    const double lastLayer = std::trunc((reach - yoff) / h);
    // Counted in double, so a huge count is caught by the limit instead of overflowing an integer.
    const double lines = (lastLayer - firstLayer + 1) * double(family.LineCnt);
    if (!std::isfinite(lines) || lines > kMostScanLines)
        return 0;
    // An upper estimate: each line is 2 * reach long and cut at most into smallest dashes. 14
    // lines with reach 30 and a smallest dash of 0.5 give 14 * 122 = 1708 pieces.
    if (!family.IsSolid() && lines * (2 * reach / (SmallestDash(family) * s) + 2) > kMostPieces)
        return 0;

    // One line entity serves for all scan lines; its two end points are overwritten for each
    // attempt.
    LineEntity scan;
    const Vec3 ends[2] = {c, c};
    scan.SetPoints(ends, 2);
    std::vector<Vec3> crossings;
    Vec3 found[kCrossingsPerPair];
    int16_t result = 0;
    for (double v = firstLayer; v <= lastLayer; v += 1) {
        for (uint32_t j = 0; j < family.LineCnt; ++j) {
            const double offset = double(j) * spacing + v * h + yoff;
            Vec3 p = Add(c, offset, b);
            for (int attempt = 0; attempt < kTries; ++attempt) {
                scan.points[0] = Add(p, reach, a);
                scan.points[1] = Add(p, -reach, a);
                // A curve other than a circle or a polyline is cut by the kernel, which makes the scan line's
                // edge once and keeps it: moved, the line drops it, or every line would be cut where the
                // first one lay (and an ellipse or a spline would get no hatch at all).
                if (scan.kernelEdge)
                    AcisDeleteBody(&scan);
                // Gathered in a growable array: a scan line may meet any number of boundary pieces.
                crossings.clear();
                for (int i = 0; i < boundaries.GetCount(); ++i) {
                    int count = 0;
                    IntersectCurves(&scan, static_cast<DrawingEntity*>(boundaries.At(i)), found, &count);
                    crossings.insert(crossings.end(), found, found + count);
                }
                const int n = int(crossings.size());
                // Crossings must come in pairs, one into the region and one out of it. A line
                // through a corner of a square meets two sides at one point, so it is moved and
                // cut again; after kTries attempts it is left out.
                if (n % 2 == 0 && !SortCrossings(p, a, crossings.data(), n)) {
                    if (family.ClipDashes(origin, s, crossings.data(), n, out))
                        result = 1;
                    break;
                }
                // The shift stays with this line, as the next one computes p afresh from its own
                // offset.
                p = Add(p, kRetryStep * reach, b);
            }
        }
    }
    return result;
}

void HatchPattern::GenerateLines(const DynArray& boundaries, DynArray& out) {
    // Without a common plane out is left as it is; otherwise the families append to what it
    // already holds.
    if (!SetUpPlane(boundaries))
        return;
    for (int i = 0; i < FamilyCount(); ++i) {
        const HatchLineFamily family = *Family(i);
        GenerateFamily(family, out, boundaries);
    }
}

// --- Dashes ---

int16_t HatchLineFamily::DashPhase(double t, double& end, unsigned& index, double s, double period) const {
    // The answer is 1 for a visible slot and 0 for a gap. These start values also serve when there
    // is no usable period: a visible piece that ends one unit on.
    index = 0;
    end = t + 1.0;
    s = std::fabs(s);
    if (s <= 1e-6)
        s = 1.0;
    if (period < 0.0001)
        period = Period() * s;
    if (period <= 0.0001)
        return 1;
    // Brings t into the first period, also from below zero. With a period of 10, 13 becomes 3, and
    // -3 becomes -3 + 1 * 10 = 7.
    const double m =
        t >= 0 ? t - std::floor(t / period) * period : t + (std::floor(-t / period) + 1) * period;
    // Even slots are drawn, odd ones are gaps. With dashes 5, 2, 1, 2, scale 1 and t = 13, m is 3,
    // which falls in slot 0, so the piece is visible and ends at 13 + (5 - 3) = 15.
    double sum = 0;
    for (int i = 0; i < DashCount(); ++i) {
        sum += dashes[i] * s;
        if (m < sum) {
            end = t + (sum - m);
            index = unsigned(i);
            return i % 2 == 0 ? 1 : 0;
        }
    }
    return 1;
}

int16_t HatchLineFamily::ClipDashes(const Vec3& o, double s, const Vec3* points, int n, DynArray& out) const {
    if (!points || n < 2)
        return 0;
    // The sorted crossings are already the ends of the inside spans, so they go out unchanged; n
    // has to be even for out to stay paired.
    if (IsSolid()) {
        for (int i = 0; i < n; ++i)
            Append(out, points[i]);
        return 1;
    }
    const double scale = std::fabs(s) > 1e-6 ? std::fabs(s) : 1.0;
    const double period = Period() * scale;
    const int k = DashCount();
    if (k == 0 || !(period > 0))
        return 0;
    Vec3 u;
    (points[n - 1] - points[0]).Normalize(u);
    Vec3 foot;
    ProjectPointToLine(o, points[0], points[n - 1], foot);
    // Dashes are counted from the foot of the pattern origin on this line, not from where a span
    // starts. That keeps them in step from line to line and across a hole in the region.
    const Vec3 ref = Add(foot, OrigXOffset * scale, u);
    int16_t result = 0;
    for (int i = 0; i + 1 < n; i += 2) {
        double t0 = Dot(points[i] - ref, u);
        const double t1 = Dot(points[i + 1] - ref, u);
        double end = 0;
        unsigned index = 0;
        bool visible = DashPhase(t0, end, index, scale, period) != 0;
        // With dashes 5 and 2 and a span from 3 to 10, the pieces are 3 to 5 and 7 to 10: the
        // second dash would end at 12 and is cut at the span's end.
        while (t0 < t1) {
            if (visible) {
                Append(out, Add(ref, t0, u));
                Append(out, Add(ref, std::min(end, t1), u));
                result = 1;
                if (end > t1)
                    break;
            }
            index = (index + 1) % unsigned(k);
            // Visibility follows the slot's parity, as at the start of a span, so that a family with an
            // odd number of dashes shows the same phase on every line.
            visible = index % 2 == 0;
            t0 = end;
            end = t0 + dashes[index] * scale;
        }
    }
    return result;
}
