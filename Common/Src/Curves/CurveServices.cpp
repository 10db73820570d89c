// Curve services: intersections of any two curves, matching curves after a regeneration, chains, the
// points of a curve, simplification to a line or an arc and joins of tangent neighbours.
#include "Curves/CurveServices.h"

#include "AcisGEI/AcisCrv.h"
#include "AcisGEI/AcisReports.h"
#include "Curves/ACurveEntity.h"
#include "Curves/BSplineEntity.h"
#include "Curves/CircleConstructions.h"
#include "Curves/CircleEntity.h"
#include "Curves/CurveEntity.h"
#include "Curves/CurveFit.h"
#include "Curves/CurveGeometry.h"
#include "Curves/HandleSplineFit.h"
#include "Curves/LineEntity.h"
#include "Curves/NurbDataClass.h"
#include "Foundation/DynArray.h"
#include "Foundation/Geometry.h"
#include "Foundation/Memory.h"
#include "Foundation/PolygonGeometry.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityDisplay.h"
#include "Model/EntityLink.h"
#include "Views/ViewRecord.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Whether the entity is made of straight pieces through its points: a line or polyline of straight
// segments, or a polygon.
bool IsStraightChain(DrawingEntity* entity) {
    // Two points are the least that make a segment. IntersectChains reads points without a test of
    // its own, so this guard must hold before it is called.
    if (!entity || entity->pointCount < 2 || !entity->points)
        return false;
    return entity->Kind() == 7 || (entity->Kind() == 9 && entity->attributes.subtype != 2);
}

// Circles with circles and with straight chains; false when neither curve is a circle or the kernel
// would be needed.
bool IntersectWithCircle(DrawingEntity* a, DrawingEntity* b, Vec3* out, int* count) {
    // A true result means the pair has been dealt with here, even when no point was found. False
    // passes it on to the chain or kernel branches of IntersectCurves.
    if (a->Kind() != 10 && b->Kind() != 10)
        return false;
    if (a->Kind() == 10 && b->Kind() == 10) {
        int16_t found = 0;
        Vec3 points[2];
        // A negative result is the signal for circles in planes that are not parallel; zero or
        // more means that found is valid and points holds that many entries.
        if (IntersectCircleCircle(static_cast<CircleEntity*>(a), static_cast<CircleEntity*>(b), &found,
                                  points) < 0) {
            // Planes that are not parallel: the kernel intersects the edges.
            int16_t room = 50;
            // room goes in as the capacity of out and comes back as the number of points found, so
            // the caller's array must hold 50 points.
            AcisIntersectCurves(a, b, nullptr, out, &room);
            *count = room;
            return true;
        }
        for (int16_t i = 0; i < found; ++i)
            out[(*count)++] = points[i];
        return true;
    }
    DrawingEntity* other = a->Kind() == 10 ? b : a;
    auto* circle = static_cast<CircleEntity*>(a->Kind() == 10 ? a : b);
    if (other->Kind() != 7 && other->Kind() != 9)
        return false;
    const int32_t n = other->points ? other->pointCount : 0;
    // Segment pairs take points 0-1, 2-3 and so on, so the walk moves two points at a time. With
    // four points i is 0 and 2; a step of 1 would add a segment 1-2 that the entity does not have.
    const int32_t step = other->Kind() == 9 && other->attributes.subtype == kLineSegmentPairs ? 2 : 1;
    for (int32_t i = 0; i + 1 < n; i += step) {
        const Vec3 segment[2] = {other->points[i], other->points[i + 1]};
        int16_t found = 0;
        Vec3 points[2];
        // The third argument is 0 here and 1 in IntersectExtended, where the line counts as
        // unbounded.
        IntersectCircleSegment(circle, segment, 0, &found, points);
        // A long polyline can cross the circle many times; hits beyond the 50 places of out are
        // dropped.
        for (int16_t k = 0; k < found && *count < 50; ++k)
            out[(*count)++] = points[k];
    }
    return true;
}

} // namespace

namespace {

// Curves are evaluated over a parameter from 0 to 1, whatever their length. The result of Evaluate
// is not checked here; CurveEnds is the variant that reports a failure to its caller.
Vec3 StartOf(CurveEntity* curve) {
    Vec3 p{0, 0, 0};
    curve->Evaluate(1, 0.0, &p, nullptr);
    return p;
}

Vec3 EndOf(CurveEntity* curve) {
    Vec3 p{0, 0, 0};
    curve->Evaluate(1, 1.0, &p, nullptr);
    return p;
}

// Accepts null, and is the test made before most casts to CurveEntity in these services.
bool IsCurve(DrawingEntity* entity) {
    return entity && entity->GetFamily() == 1;
}

// Whether the entity has a screen box cached by a display (a box of all zeros was never set).
bool HasScreenBox(const DrawingEntity* entity) {
    const EntityExtents* box = entity->extents;
    return box && (box->left || box->top || box->right || box->bottom);
}

bool ScreenBoxesApart(const DrawingEntity* a, const DrawingEntity* b) {
    if (!HasScreenBox(a) || !HasScreenBox(b))
        return false;
    const EntityExtents& p = *a->extents;
    const EntityExtents& q = *b->extents;
    return p.right < q.left || q.right < p.left || p.bottom < q.top || q.bottom < p.top;
}

// 0 stands for "no edge id", which is also the answer for null and for entities that are not
// curves.
int32_t EdgeIdOf(DrawingEntity* entity) {
    return IsCurve(entity) ? static_cast<CurveEntity*>(entity)->edgeId : 0;
}

} // namespace

int16_t SameCurve(DrawingEntity* a, DrawingEntity* b) {
    // An entity is not reported as its own match, and curves of different kind or line type differ
    // without any geometry being compared.
    if (!IsCurve(a) || !IsCurve(b) || a == b || a->Kind() != b->Kind() ||
        a->attributes.lineAttributes.lineType != b->attributes.lineAttributes.lineType ||
        ScreenBoxesApart(a, b))
        return 0;
    auto* ca = static_cast<CurveEntity*>(a);
    auto* cb = static_cast<CurveEntity*>(b);
    // Four points of b are projected onto a; the first one farther off than 0.00001 settles the
    // answer. The end at 1.0 is not sampled.
    for (double t : {0.0, 0.25, 0.5, 0.75}) {
        Vec3 p, nearest;
        if (!cb->Evaluate(1, t, &p, nullptr))
            return 0;
        nearest = p;
        ca->ClosestPoint(0, p, &nearest, nullptr, nullptr);
        if (PointDistance(p, nearest) > 0.00001)
            return 0;
    }
    return 1;
}

DrawingEntity* FindMatchingCurve(DrawingEntity* curve, const DynArray* list) {
    if (!curve || !list)
        return nullptr;
    // A curve with an edge id is matched by that id and its geometry is not compared. One without
    // an id is first compared by shape with the other entries that have none.
    const int32_t id = EdgeIdOf(curve);
    if (id == 0) {
        for (int i = 0; i < list->GetCount(); ++i) {
            auto* other = static_cast<DrawingEntity*>(list->At(i));
            // Entries that already have links are passed over. SameCurve stands last because it
            // evaluates and projects points, while the tests before it are cheap.
            if (other && CountLinks(other, false) == 0 && EdgeIdOf(other) == 0 && SameCurve(curve, other))
                return other;
        }
    }
    for (int i = 0; i < list->GetCount(); ++i) {
        auto* other = static_cast<DrawingEntity*>(list->At(i));
        if (other && CountLinks(other, false) == 0 && EdgeIdOf(other) == id)
            return other;
    }
    return nullptr;
}

namespace {

// Keeps the hits of two chains within the 50-point arrays that the callers in these services pass.
constexpr int kMostSegmentHits = 49;

// Two straight chains segment by segment, bounded to the segments.
void IntersectChains(DrawingEntity* a, DrawingEntity* b, Vec3* out, int* count) {
    // Runs over consecutive points, so an outline has its closing edge only if its first point is
    // repeated at the end. Hits are not compared with each other: a crossing at a corner can be
    // reported by both segments that share it.
    for (int32_t i = 0; i + 1 < a->pointCount; ++i)
        for (int32_t j = 0; j + 1 < b->pointCount; ++j) {
            Vec3 pair[4] = {a->points[i], a->points[i + 1], b->points[j], b->points[j + 1]};
            Vec3 hit;
            double params[2];
            if (!IntersectSegments(pair, hit, params, 0, 0))
                continue;
            // Both segments must really meet (not only in the plane the solver chose).
            Vec3 onB;
            // params[1] is the position of the hit along the second segment. Rebuilding the point
            // there and comparing it with hit rejects segments that pass above each other in
            // space.
            LerpPoint(params[1], pair[2], pair[3], onB);
            if (PointDistance(hit, onB) > 0.0001)
                continue;
            if (*count < kMostSegmentHits)
                out[(*count)++] = hit;
        }
}

// Writes from the start of out and sets count instead of adding to it, so it must run while no
// hits have been collected. A negative count from the kernel becomes 0.
void KernelIntersection(DrawingEntity* a, DrawingEntity* b, Vec3* out, int* count) {
    int16_t room = 50;
    AcisIntersectCurves(a, b, nullptr, out, &room);
    *count = room > 0 ? room : 0;
}

// Circles and lines searched again with both unbounded: the first circle full, the line lengthened.
void IntersectExtended(DrawingEntity* a, DrawingEntity* b, Vec3* out, int* count) {
    // Called when the bounded search found nothing, so count is 0 on entry and the branches may
    // either add to it or set it. The pairs are tried from the simplest to the kernel cases, and
    // each branch returns so that a pair is handled once.
    const bool circleA = a->Kind() == 10, circleB = b->Kind() == 10;
    const bool lineA = a->Kind() == 9, lineB = b->Kind() == 9;
    const bool curves = IsCurve(a) && IsCurve(b);
    if (lineA && lineB) {
        // Two lines are extended only when both have exactly two points; a polyline has no single
        // direction to lengthen.
        if (a->pointCount != 2 || b->pointCount != 2 || !a->points || !b->points)
            return;
        Vec3 pair[4] = {a->points[0], a->points[1], b->points[0], b->points[1]};
        Vec3 hit;
        double params[2];
        // The last argument is 1 here and 0 in IntersectChains, which keeps to the segments.
        if (!IntersectSegments(pair, hit, params, 0, 1))
            return;
        Vec3 onB;
        LerpPoint(params[1], pair[2], pair[3], onB);
        // Unbounded lines in space may be skew. The hit counts only if the matching point of the
        // second line lies within 0.0001 of it.
        if (PointDistance(hit, onB) <= 0.0001)
            out[(*count)++] = hit;
        return;
    }
    if ((circleA || circleB) && (lineA || lineB)) {
        auto* circle = static_cast<CircleEntity*>(circleA ? a : b);
        auto* line = static_cast<LineEntity*>(lineA ? a : b);
        // The full circle is a temporary on the stack with the arc's centre, radius and normal, so
        // the drawing's own arc is not changed and nothing has to be freed.
        CircleEntity full(circle->GetCenter(), circle->GetRadius(), circle->GetNormal());
        int16_t found = 0;
        Vec3 points[2];
        IntersectCircleLine(&full, line, 1, &found, points);
        for (int16_t k = 0; k < found && k < 2; ++k)
            out[(*count)++] = points[k];
        return;
    }
    if (circleA && circleB) {
        auto* ca = static_cast<CircleEntity*>(a);
        auto* cb = static_cast<CircleEntity*>(b);
        CircleEntity fullA(ca->GetCenter(), ca->GetRadius(), ca->GetNormal());
        CircleEntity fullB(cb->GetCenter(), cb->GetRadius(), cb->GetNormal());
        // IntersectCurves has already tried the first circle as a full one; here the second is
        // full as well, which finds points lying on the missing parts of both arcs.
        IntersectWithCircle(&fullA, &fullB, out, count);
        return;
    }
    // What remains is a circle or a line against some other curve. Polygons are left out, as they
    // are in the kernel branch of IntersectCurves.
    if (!curves || a->Kind() == 7 || b->Kind() == 7)
        return;
    if (circleA || circleB) {
        auto* circle = static_cast<CircleEntity*>(circleA ? a : b);
        CircleEntity full(circle->GetCenter(), circle->GetRadius(), circle->GetNormal());
        // The full circle takes the place of the arc it stands for, so the kernel gets the two
        // curves in the caller's order.
        KernelIntersection(circleA ? &full : a, circleA ? b : &full, out, count);
        return;
    }
    if (lineA || lineB) {
        DrawingEntity* line = lineA ? a : b;
        DrawingEntity* other = lineA ? b : a;
        if (!line->points || line->pointCount < 2)
            return;
        // The first segment lengthened at both ends by 1.5 diagonals of the other curve's box.
        Vec3 minimum{1e12, 1e12, 1e12}, maximum{-1e12, -1e12, -1e12};
        // AccumulateExtents widens the box it is given, hence the inverted start values: the first
        // point replaces both limits.
        other->AccumulateExtents(2, minimum, maximum);
        // With a box of 3 by 4 by 0 the diagonal is 5 and reach is 7.5, so a segment from x = 0 to
        // x = 1 becomes one from -7.5 to 8.5.
        const double reach = 1.5 * PointDistance(minimum, maximum);
        const Vec3 p0 = line->points[0], p1 = line->points[1];
        Vec3 along;
        ScaleToLength(along, p1 - p0, reach);
        // A polyline is represented by its first two points alone; its later segments take no part
        // in the extended search.
        LineEntity longer(p0 - along, p1 + along);
        KernelIntersection(lineA ? &longer : a, lineA ? b : &longer, out, count);
    }
}

} // namespace

void IntersectCurves(DrawingEntity* a, DrawingEntity* b, Vec3* out, int* count) {
    IntersectCurves(a, b, 0, out, count);
}

// Tries the closed-form cases first and the kernel last. count is cleared before the null test, so
// a null entity gives 0 hits. The array out needs room for 50 points, because that capacity is
// what the kernel is told.
void IntersectCurves(DrawingEntity* a, DrawingEntity* b, int16_t extend, Vec3* out, int* count) {
    *count = 0;
    if (!a || !b)
        return;
    if (a->Kind() == 10 && b->Kind() == 10 && extend) {
        // The first circle counts as a full circle meanwhile.
        auto* ca = static_cast<CircleEntity*>(a);
        CircleEntity full(ca->GetCenter(), ca->GetRadius(), ca->GetNormal());
        IntersectWithCircle(&full, b, out, count);
    } else if (IntersectWithCircle(a, b, out, count)) {
    } else if (IsStraightChain(a) && IsStraightChain(b)) {
        // Reached when neither entity is a circle. The chain solver covers polygons too, which the
        // kernel branch below does not accept.
        IntersectChains(a, b, out, count);
    } else if (a->Kind() != 7 && b->Kind() != 7 && IsCurve(a) && IsCurve(b)) {
        KernelIntersection(a, b, out, count);
    }
    // Extension is a second attempt, made only when the bounded curves do not meet. Existing hits
    // are therefore not mixed with hits on the extensions.
    if (*count == 0 && extend)
        IntersectExtended(a, b, out, count);
}

// Returns a new entity that the caller owns, or null when the curve is a line already or fits
// neither shape. The source curve is left in place.
DrawingEntity* SimplifyCurveToLineOrArc(CurveEntity* curve, double tolerance) {
    if (!curve || curve->Kind() == 9)
        return nullptr;
    // The arc fit goes first; the straightness test is made only if it yields nothing. The line
    // then takes just the two end points of the curve.
    DrawingEntity* made = FitArcToCurve(curve, tolerance);
    if (!made && IsCurveStraight(curve)) {
        const Vec3 ends[2] = {StartOf(curve), EndOf(curve)};
        auto* line = new LineEntity(ends, 2);
        line->Regenerate();
        made = line;
    }
    // Properties are copied for the arc and the line alike, so the replacement takes them from the
    // curve it was made from.
    if (made)
        CopyEntityProperties(curve, made);
    return made;
}

namespace {

constexpr double kPlaneTolerance = 0.0005;
constexpr int kPlaneSamples = 10;
constexpr double kSharedEnd = 0.0001;

// Sample points of a curve (ten along it) or the corners of a polygon.
std::vector<Vec3> SamplePoints(DrawingEntity* entity) {
    std::vector<Vec3> out;
    if (entity->GetFamily() == 1) {
        auto* curve = static_cast<CurveEntity*>(entity);
        for (int k = 0; k < kPlaneSamples; ++k) {
            // Dividing by 9 puts the ten samples at 0, 1/9 ... 1, both ends included. A sample
            // that cannot be evaluated is left out, so the result can be shorter than ten or
            // empty.
            Vec3 p{0, 0, 0};
            if (curve->Evaluate(1, double(k) / (kPlaneSamples - 1), &p, nullptr))
                out.push_back(p);
        }
    } else if (entity->points) {
        out.assign(entity->points, entity->points + entity->pointCount);
    }
    return out;
}

// The two ends of a curve; false for anything else.
bool CurveEnds(DrawingEntity* entity, Vec3& start, Vec3& end) {
    if (entity->GetFamily() != 1)
        return false;
    auto* curve = static_cast<CurveEntity*>(entity);
    return curve->Evaluate(1, 0.0, &start, nullptr) && curve->Evaluate(1, 1.0, &end, nullptr);
}

// Entities other than curves have no ends here, so a touch at the corner of a polygon is not taken
// for a shared end.
bool IsEndOf(DrawingEntity* entity, const Vec3& p) {
    Vec3 start, end;
    return CurveEnds(entity, start, end) &&
           (PointDistance(p, start) < kSharedEnd || PointDistance(p, end) < kSharedEnd);
}

} // namespace

// An empty or null list counts as coplanar. If no common normal can be computed the answer is
// false, with nothing highlighted.
bool CheckCoplanarCurves(const DynArray* curves, bool highlight) {
    const int count = curves ? curves->GetCount() : 0;
    if (count == 0)
        return true;
    Vec3 normal;
    if (!ComputeEntityListNormal(curves, normal))
        return false;
    std::vector<Vec3> first = SamplePoints(static_cast<DrawingEntity*>(curves->At(0)));
    if (first.empty())
        return false;
    // The plane to test against passes through the first sample of the first entity, with the
    // common normal of the list.
    const Vec3 planePoint = first.front();
    bool coplanar = true;
    for (int i = 0; i < count; ++i) {
        auto* entity = static_cast<DrawingEntity*>(curves->At(i));
        if (!entity)
            continue;
        bool inPlane = true;
        // The loop over the entities does not stop at the first failure, so with highlight set all
        // entities off the plane are shown, not just one.
        for (const Vec3& p : SamplePoints(entity))
            if (std::fabs(SignedPlaneDistance(p, normal, planePoint)) > kPlaneTolerance)
                inPlane = false;
        if (!inPlane) {
            coplanar = false;
            if (highlight)
                entity->Display(kDrawHighlight);
        }
    }
    return coplanar;
}

bool CurvesIntersect(const DynArray* curves, bool highlight) {
    const int count = curves ? curves->GetCount() : 0;
    Vec3 points[50];
    // j starts after i, so each pair is tested once and no curve is tested against itself.
    for (int i = 0; i < count; ++i)
        for (int j = i + 1; j < count; ++j) {
            auto* a = static_cast<DrawingEntity*>(curves->At(i));
            auto* b = static_cast<DrawingEntity*>(curves->At(j));
            if (!a || !b)
                continue;
            int found = 0;
            IntersectCurves(a, b, points, &found);
            for (int k = 0; k < found; ++k) {
                // The point must be an end of both curves to be excused. An end of one curve that
                // touches the middle of the other, as in a T, counts as an intersection.
                if (IsEndOf(a, points[k]) && IsEndOf(b, points[k]))
                    continue; // a shared corner
                // The search stops at the first real crossing, so at most one curve is
                // highlighted: the later one of the pair.
                if (highlight)
                    b->Display(kDrawHighlight);
                return true;
            }
        }
    return false;
}

// --- Chains ---

namespace {

// Tests both ends of the curve against both given ends, so curves that run in opposite directions
// are still recognised as neighbours. A gap equal to the tolerance does not touch.
bool EndsTouch(CurveEntity* a, const Vec3& chainStart, const Vec3& chainEnd, double tolerance) {
    const Vec3 s = StartOf(a), e = EndOf(a);
    return PointDistance(s, chainStart) < tolerance || PointDistance(s, chainEnd) < tolerance ||
           PointDistance(e, chainStart) < tolerance || PointDistance(e, chainEnd) < tolerance;
}

// The first curve whose ends touch exactly one other curve of the list.
int FindChainStart(const DynArray* list) {
    // In an open chain of three curves the numbers of neighbours are 1, 2 and 1, so the first
    // curve with exactly one is an end of the chain. A closed loop has no such curve and starts at
    // index 0. The distance is fixed at 0.0001, independent of the tolerance given to ChainCurves.
    const int n = list->GetCount();
    for (int i = 0; i < n; ++i) {
        auto* a = static_cast<CurveEntity*>(list->At(i));
        int touching = 0;
        for (int j = 0; j < n; ++j) {
            if (j != i && EndsTouch(static_cast<CurveEntity*>(list->At(j)), StartOf(a), EndOf(a), 0.0001))
                ++touching;
        }
        if (touching == 1)
            return i;
    }
    return 0;
}

} // namespace

// Orders the curves so that neighbours in out touch. It appends the same pointers without copying
// or reversing anything; making the directions agree is the work of OrientCurveChain, which needs
// this order.
int16_t ChainCurves(const DynArray* in, DynArray* out, int keepFirstAsStart, double tolerance,
                    int chainOnly) {
    if (!in || !out || in->GetCount() == 0)
        return 0;
    const int n = in->GetCount();
    if (n == 1) {
        out->Append(in->At(0));
        return 1;
    }
    for (int i = 0; i < n; ++i) {
        // One entry that is not a curve, null included, makes chaining impossible: the list is
        // then passed on in its given order and the result is still 1.
        if (!IsCurve(static_cast<DrawingEntity*>(in->At(i)))) {
            for (int k = 0; k < n; ++k)
                out->Append(in->At(k));
            return 1;
        }
    }
    std::vector<bool> visited(size_t(n), false);
    auto* first = static_cast<CurveEntity*>(in->At(0));
    // A closed curve has no free end to continue from, so it forms the whole chain.
    if (first->IsClosed()) {
        out->Append(first);
        return 1;
    }
    const int startIndex = keepFirstAsStart ? 0 : FindChainStart(in);
    auto* start = static_cast<CurveEntity*>(in->At(startIndex));
    visited[size_t(startIndex)] = true;
    out->Append(start);
    // These are the ends of the curve added last, not of the whole chain, so the chain grows at
    // one side only. That is why it should start at an end curve.
    Vec3 chainStart = StartOf(start), chainEnd = EndOf(start);
    // Each pass adds at most one curve and then searches again from index 0 with the new ends. It
    // ends when no unvisited curve touches; the visited marks keep a loop from running round
    // forever.
    for (bool found = true; found;) {
        found = false;
        for (int i = 0; i < n; ++i) {
            auto* curve = static_cast<CurveEntity*>(in->At(i));
            if (visited[size_t(i)] || !EndsTouch(curve, chainStart, chainEnd, tolerance))
                continue;
            visited[size_t(i)] = true;
            out->Append(curve);
            chainStart = StartOf(curve);
            chainEnd = EndOf(curve);
            found = true;
            break;
        }
    }
    // Curves that could not be reached follow in their input order, so none is lost. The return
    // value does not tell the two groups apart.
    if (!chainOnly) {
        for (int i = 0; i < n; ++i)
            if (!visited[size_t(i)])
                out->Append(in->At(i));
    }
    return 1;
}

// Reverses curves in place so that each starts where the one before it ends. The list must already
// be in chain order, as ChainCurves leaves it. Lists of fewer than two entries return 0.
int16_t OrientCurveChain(DynArray* list, double tolerance) {
    if (!list || list->GetCount() < 2)
        return 0;
    auto* first = static_cast<DrawingEntity*>(list->At(0));
    auto* second = static_cast<DrawingEntity*>(list->At(1));
    if (IsCurve(first) && IsCurve(second)) {
        auto* a = static_cast<CurveEntity*>(first);
        auto* b = static_cast<CurveEntity*>(second);
        const Vec3 s = StartOf(a);
        // The first curve has to end at the second. If a runs from (0,0) to (1,0) and b from (0,0)
        // to (0,1), the starts coincide, so a is reversed and then ends at (0,0), where b begins.
        if (PointDistance(s, StartOf(b)) < tolerance || PointDistance(s, EndOf(b)) < tolerance)
            a->Reverse(0);
    }
    CurveEntity* previous = IsCurve(first) ? static_cast<CurveEntity*>(first) : nullptr;
    for (int i = 1; i < list->GetCount(); ++i) {
        auto* entity = static_cast<DrawingEntity*>(list->At(i));
        if (!IsCurve(entity))
            continue;
        auto* curve = static_cast<CurveEntity*>(entity);
        // Only the start is compared; if it is not at the previous end, the curve is reversed
        // without testing its other end. This relies on the list being a connected chain.
        if (previous && PointDistance(StartOf(curve), EndOf(previous)) > tolerance)
            curve->Reverse(0);
        previous = curve;
    }
    return 1;
}

// On success the caller owns the block from AllocBlock and must release it. On a failure the
// result is 0, with a null pointer and a count of 0.
int16_t CopyCurvePoints(DrawingEntity* curve, int32_t* count, Vec3** points) {
    *count = 0;
    *points = nullptr;
    if (!curve)
        return 0;
    // Lines use their double-precision points even if float points exist. Other entities prefer
    // the float points and fall back on the double ones when there are none.
    if (curve->Kind() == 9 || !curve->floatPoints || curve->floatPointCount <= 0) {
        if (!curve->points || curve->pointCount <= 0)
            return 0;
        *points = static_cast<Vec3*>(AllocBlock(sizeof(Vec3) * size_t(curve->pointCount)));
        if (!*points)
            return 0;
        std::copy(curve->points, curve->points + curve->pointCount, *points);
        *count = curve->pointCount;
        return 1;
    }
    *points = static_cast<Vec3*>(AllocBlock(sizeof(Vec3) * size_t(curve->floatPointCount)));
    if (!*points)
        return 0;
    // The values are widened to double one by one, so they carry no more than float precision.
    for (int32_t i = 0; i < curve->floatPointCount; ++i) {
        const Vec3f& f = curve->floatPoints[i];
        (*points)[i] = Vec3{f.x, f.y, f.z};
    }
    *count = curve->floatPointCount;
    return 1;
}

// Joins only neighbours in the list, and only the end of one to the start of the next, so the
// curves should be chained and oriented beforehand. Joined curves are disposed of while in still
// lists them, so callers must go on with out.
int16_t JoinTangentCurves(const DynArray* in, DynArray* out) {
    if (!in || !out)
        return 0;
    for (int i = 0; i < in->GetCount(); ++i)
        out->Append(in->At(i));
    // After a join the scan restarts, because the new curve may be tangent to its neighbours too.
    // Every join shortens the list by one, so the loop ends.
    for (bool joined = true; joined;) {
        joined = false;
        for (int i = 0; i + 1 < out->GetCount() && !joined; ++i) {
            auto* a = static_cast<DrawingEntity*>(out->At(i));
            auto* b = static_cast<DrawingEntity*>(out->At(i + 1));
            if (!IsCurve(a) || !IsCurve(b))
                continue;
            auto* ca = static_cast<CurveEntity*>(a);
            auto* cb = static_cast<CurveEntity*>(b);
            Vec3 pa, ta, pb, tb;
            if (!ca->Evaluate(2, 1, &pa, &ta) || !cb->Evaluate(2, 0, &pb, &tb) ||
                PointDistance(pa, pb) > 0.0001)
                continue;
            Vec3 ua, ub, copyA = ta, copyB = tb;
            copyA.Normalize(ua);
            copyB.Normalize(ub);
            // The tangents have unit length, so the product is the cosine of the angle between
            // them: 0.999 allows about 2.5 degrees. Curves meeting head-on give about -1 and are
            // not joined.
            if (Dot(ua, ub) <= 0.999)
                continue;
            CurveEntity* made = nullptr;
            if (!JoinCurves(ca, cb, 0.001, &made, 0) || !made)
                continue;
            // The list is updated before the two sources are deleted, so out does not hold
            // pointers to them afterwards. When JoinCurves yields nothing both entries stay as
            // they are.
            out->SetAt(i, made);
            out->RemoveAt(i + 1);
            ca->DeleteThis(1);
            cb->DeleteThis(1);
            joined = true;
        }
    }
    return 1;
}

// --- Distances ---

namespace {

// Negative, so it cannot be mistaken for a real distance; it is what callers get when an entity is
// neither a curve nor a point.
constexpr double kNotMeasurable = -11.0;
constexpr double kOnCurve = 0.00001;
constexpr int kDistanceSamples = 300;

bool IsPointEntity(DrawingEntity* entity) {
    return entity && entity->Kind() == 8 && entity->points && entity->pointCount > 0;
}

Vec3 NearestOn(CurveEntity* curve, const Vec3& p) {
    Vec3 nearest = p;
    curve->ClosestPoint(0, p, &nearest, nullptr, nullptr);
    return nearest;
}

} // namespace

// Works from exact to approximate for two curves: a crossing, then the kernel's distance, then
// sampling. Any of the three output pointers may be null.
void MinimumCurveDistance(DrawingEntity* a, DrawingEntity* b, Vec3* p, Vec3* q, double* distance) {
    Vec3 onA{0, 0, 0}, onB{0, 0, 0};
    double d = kNotMeasurable;
    const bool measurable = (IsCurve(a) || IsPointEntity(a)) && (IsCurve(b) || IsPointEntity(b));
    if (measurable && (IsPointEntity(a) || IsPointEntity(b))) {
        // The point itself (B's when both are points) and the nearest point of the other entity to it.
        DrawingEntity* point = IsPointEntity(b) ? b : a;
        auto* other = static_cast<CurveEntity*>(point == b ? a : b);
        // onA holds the position of the point entity whichever argument it came from, and onB the
        // point on the other entity.
        onA = point->points[0];
        onB = IsPointEntity(other) ? other->points[0] : NearestOn(other, onA);
        d = PointDistance(onA, onB);
    } else if (measurable) {
        auto* ca = static_cast<CurveEntity*>(a);
        auto* cb = static_cast<CurveEntity*>(b);
        Vec3 crossings[50];
        int16_t found = 50;
        bool done = false;
        AcisIntersectCurves(a, b, nullptr, crossings, &found);
        // A crossing is accepted only if it lies on the first curve within 0.00001. One is enough,
        // since the distance is then 0 and both points coincide.
        if (found > 0 && PointDistance(NearestOn(ca, crossings[0]), crossings[0]) <= kOnCurve) {
            onA = onB = crossings[0];
            d = 0;
            done = true;
        }
        if (!done) {
            Vec3 kernelA, kernelB;
            // For a kernel distance of 10 the two projections may be up to 10.5 apart. The added
            // 1e-9 leaves room for rounding when the distance is close to 0.
            double kernelDistance = 0;
            // The kernel's answer stands when projecting each point back onto the other curve agrees.
            if (AcisMinDistance(a, b, &kernelA, &kernelB, &kernelDistance) &&
                PointDistance(NearestOn(ca, kernelB), NearestOn(cb, kernelA)) <=
                    1.05 * kernelDistance + 1e-9) {
                onA = kernelA;
                onB = kernelB;
                d = kernelDistance;
                done = true;
            }
        }
        if (!done) {
            // Sampling A: the closest pair of a sample and B's nearest point to it.
            double best = 1e12;
            // The 300 samples include both ends of A. Since only these positions are tried, the
            // distance found is an approximation; if none can be evaluated, d keeps its value for
            // "not measurable".
            for (int i = 0; i < kDistanceSamples; ++i) {
                Vec3 sample;
                if (!ca->Evaluate(1, double(i) / (kDistanceSamples - 1), &sample, nullptr))
                    continue;
                const Vec3 nearest = NearestOn(cb, sample);
                const double gap = PointDistance(sample, nearest);
                if (gap < best) {
                    best = gap;
                    onA = sample;
                    onB = nearest;
                    d = gap;
                }
            }
        }
    }
    if (p)
        *p = onA;
    if (q)
        *q = onB;
    if (distance)
        *distance = d;
}

// --- NURB conversion ---

int16_t ConvertToNurbCurve(DrawingEntity* entity) {
    // Entities of other kinds give 0. A curve that already has subtype 20 only needs its data to
    // be present, and it also counts as a success.
    if (!entity || entity->Kind() != 16)
        return 0;
    auto* curve = static_cast<ACurveEntity*>(entity);
    if (curve->attributes.subtype == 20)
        return curve->nurbData || curve->EnsureNurbData() ? 1 : 0;
    // The data is read from the kernel edge into a record of its own: the curve's other points (through
    // points, handles, axis points) are no control points and give way to them only when that succeeds.
    const uint8_t oldSubtype = curve->attributes.subtype;
    NurbDataClass* oldData = curve->nurbData;
    curve->nurbData = nullptr;
    curve->attributes.subtype = 20;
    // The old data is kept until the new data exists. On failure both fields are put back, so the
    // curve is as it was before the call.
    if (!curve->EnsureNurbData()) {
        curve->attributes.subtype = oldSubtype;
        curve->nurbData = oldData;
        return 0;
    }
    delete oldData;
    return 1;
}

// The total includes curves that were NURB curves already. A null list gives 0.
int32_t ConvertListToNurbCurves(const DynArray* list) {
    int32_t converted = 0;
    for (int i = 0; list && i < list->GetCount(); ++i)
        converted += ConvertToNurbCurve(static_cast<DrawingEntity*>(list->At(i))) ? 1 : 0;
    return converted;
}

// --- Overlaps, coplanarity and highlighting ---

namespace {

constexpr double kSharedSample = 0.00001;

// Whether one of A's samples at 1/6 ... 5/6 lies on B.
bool CurvesShareSamplePoint(CurveEntity* a, CurveEntity* b) {
    if (ScreenBoxesApart(a, b))
        return false;
    // The ends are left out on purpose: curves of a chain share their end points without
    // overlapping.
    for (int i = 1; i <= 5; ++i) {
        Vec3 sample;
        if (a->Evaluate(1, i / 6.0, &sample, nullptr) &&
            PointDistance(NearestOn(b, sample), sample) <= kSharedSample)
            return true;
    }
    return false;
}

} // namespace

int16_t FindOverlappingCurves(const DynArray* list, int16_t highlight) {
    const int n = list ? list->GetCount() : 0;
    // Both orders of a pair are tried because only the first curve is sampled. If A runs from 0 to
    // 12 and B covers 0.5 to 1.5 of it, A's samples at 2, 4, 6, 8 and 10 miss B, but B's samples
    // lie on A.
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            auto* a = static_cast<DrawingEntity*>(list->At(i));
            auto* b = static_cast<DrawingEntity*>(list->At(j));
            // The same pointer listed twice is not an overlap.
            if (i == j || a == b || !IsCurve(a) || !IsCurve(b) ||
                !CurvesShareSamplePoint(static_cast<CurveEntity*>(a), static_cast<CurveEntity*>(b)))
                continue;
            if (highlight)
                HighlightCurve(b);
            return 1;
        }
    return 0;
}

// Draws the curve once with its line type scale doubled, then puts the saved scale and pen back,
// so the highlight lasts only on the screen and not in the entity's attributes.
void HighlightCurve(DrawingEntity* curve) {
    if (!curve)
        return;
    LineAttributes& line = curve->attributes.lineAttributes;
    const float scale = line.lineTypeScale;
    const auto pen = line.penIndex;
    line.SetLineTypeScale(2.0 * scale);
    curve->Display(kDrawNormal);
    line.lineTypeScale = scale;
    line.penIndex = pen;
}

// Stricter than CheckCoplanarCurves in that each curve must also be planar by itself; entities
// that are not curves are not sampled. An empty list gives 1.
int16_t CheckCurvesCoplanar(const DynArray* list, int16_t highlight) {
    const int n = list ? list->GetCount() : 0;
    std::vector<CurveEntity*> curves;
    for (int i = 0; i < n; ++i) {
        auto* entity = static_cast<DrawingEntity*>(list->At(i));
        if (IsCurve(entity))
            curves.push_back(static_cast<CurveEntity*>(entity));
    }
    int16_t result = 1;
    for (CurveEntity* curve : curves) {
        if (IsCurvePlanar(curve))
            continue;
        result = 0;
        if (highlight)
            HighlightCurve(curve);
    }
    // With a curve that is not planar there is no common plane to look for, so the second pass is
    // skipped.
    if (!result || curves.empty())
        return result;
    Vec3 normal{0, 0, 1}, origin;
    ComputeEntityListNormal(list, normal);
    // The plane passes through the middle of the last curve; if that point cannot be evaluated the
    // answer is 0.
    if (!curves.back()->Evaluate(1, 0.5, &origin, nullptr))
        return 0;
    for (CurveEntity* curve : curves) {
        for (int i = 0; i <= 9; ++i) {
            Vec3 p;
            if (curve->Evaluate(1, i / 9.0, &p, nullptr) &&
                std::fabs(SignedPlaneDistance(p, normal, origin)) > kPlaneTolerance) {
                result = 0;
                if (highlight)
                    HighlightCurve(curve);
                // Leaves only the sample loop: one sample off the plane is enough for this curve,
                // and the remaining curves are still checked.
                break;
            }
        }
    }
    return result;
}

// --- Projections, wires and directions ---

int16_t ProjectCurvesOntoPlane(const DynArray* list, DynArray* out, Vec3 origin, Vec3 normal,
                               int16_t reportErrors) {
    // Appends a new projected curve to out for each curve or point that can be projected; the
    // sources are kept. Null lists do nothing, and the result is 1 in any case.
    for (int i = 0; list && out && i < list->GetCount(); ++i) {
        auto* entity = static_cast<DrawingEntity*>(list->At(i));
        if (!IsCurve(entity) && !IsPointEntity(entity))
            continue;
        auto* curve = static_cast<CurveEntity*>(entity);
        Vec3 start{0, 0, 0};
        const bool hasStart = IsPointEntity(curve) ? (start = curve->points[0], true)
                                                   : curve->Evaluate(1, 0, &start, nullptr) != 0;
        // Turns the normal away from the start of the curve. With the plane at z = 0 and the
        // normal (0,0,1), a start at z = 5 gives (0,0,-1). normal is this function's own copy, but
        // a flip stays in force for the following entities until one of them turns it again.
        if (hasStart && SignedPlaneDistance(start, normal, origin) > 0)
            normal = -1.0 * normal;
        CurveEntity* projected = curve->ProjectOntoPlane(&origin, &normal, reportErrors);
        if (!projected)
            continue;
        // With the edge id carried over, FindMatchingCurve can find the projection of the same
        // kernel edge by its id.
        projected->edgeId = curve->edgeId;
        CopyEntityProperties(curve, projected);
        out->Append(projected);
    }
    return 1;
}

// The return value repeats count; 0 means that there are no points. The block belongs to the
// caller, as with CopyCurvePoints.
int32_t GetCurveWirePoints(DrawingEntity* curve, int32_t* count, Vec3** points) {
    CopyCurvePoints(curve, count, points);
    return *count;
}

// Returns 1 when B runs against A, whether or not it was flipped; 0 covers both "same direction"
// and the cases that could not be decided.
int16_t MatchCurveDirection(DrawingEntity* a, DrawingEntity* b, int16_t dontFlip) {
    if (!IsCurve(a) || !IsCurve(b))
        return 0;
    auto* ca = static_cast<CurveEntity*>(a);
    auto* cb = static_cast<CurveEntity*>(b);
    Vec3 start, tangent;
    if (!ca->Evaluate(2, 0, &start, &tangent))
        return 0;
    Vec3 crossings[10];
    int16_t found = 10;
    // The plane stands at A's start, at right angles to its tangent there. Where it cuts B is the
    // place on B opposite A's start.
    if (!SliceBodyWithPlane(b, start, tangent, crossings, &found) || found <= 0)
        return 0;
    // B can cross the plane several times; the crossing nearest to A's start is the one that
    // belongs to it.
    const Vec3* nearest = &crossings[0];
    for (int16_t i = 1; i < found && i < 10; ++i)
        if (PointDistance(crossings[i], start) < PointDistance(*nearest, start))
            nearest = &crossings[i];
    // B crossing the plane in its second half starts far from A's start: it runs the other way.
    double t = 0;
    cb->ClosestPoint(0, *nearest, nullptr, nullptr, &t);
    // A crossing at t = 0.1 means that B begins beside A's start, so the directions agree. One at
    // 0.9 means that B ends there.
    if (t < 0.5)
        return 0;
    if (!dontFlip)
        cb->FlipDirection();
    return 1;
}

// --- Trims and fitted projections ---

int16_t TrimCurveAgainst(DrawingEntity* curve, DrawingEntity* cutter, DynArray* out) {
    if (!IsCurve(curve) || !cutter || !out)
        return 0;
    // out may already hold entries from earlier calls, so only the growth of the list tells how
    // many pieces this trim made.
    const int before = out->GetCount();
    const Vec3 none{0, 0, 0};
    if (!AcisTrimCurveAtPick(curve, cutter, none, nullptr, none, nullptr, out))
        return 0;
    // With 3 entries before and 5 after, the curve was cut into two and the result is 1. With 4
    // after, the result is 0 although the single piece stays in out.
    return out->GetCount() - before > 1 ? 1 : 0;
}

// The caller owns the returned curve and the source is not changed. Null means that there was no
// current view, no projection or no fit.
CurveEntity* ProjectCurveToViewAndFit(DrawingEntity* entity, double tolerance) {
    if (!IsCurve(entity) || !gCurrentView)
        return nullptr;
    auto* curve = static_cast<CurveEntity*>(entity);
    const Vec3 origin = gCurrentView->ref, normal = gCurrentView->viewNormal;
    CurveEntity* projected = curve->ProjectOntoPlane(&origin, &normal, 0);
    // This kind of projection is returned as it is, without another fit. A failed projection
    // leaves by the same way as null.
    if (!projected || (projected->Kind() == 12 && projected->attributes.subtype == 3))
        return projected;
    BSplineEntity* fitted = nullptr;
    if (!FitBSplineToCurve(projected, &fitted, tolerance))
        fitted = nullptr;
    // The projection was only the input of the fit, so it is deleted whether or not the fit
    // succeeded.
    projected->DeleteThis(1);
    return fitted;
}
