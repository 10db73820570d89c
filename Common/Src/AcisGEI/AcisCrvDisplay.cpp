// Display polylines of kernel-held curves by resolution level, and the measures of their edges: nearest
// point, point at a length, length, circle data and derivatives.
#include "AcisGEI/AcisCrv.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisEdgeQueries.h"
#include "AcisGEI/AcisFrame.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisId.h"
#include "AcisGEI/AcisPick.h"
#include "Curves/CurveEntity.h"
#include "Foundation/Vec3.h"
#include "Model/AppState.h"

#include "Kernel/Api.h"
#include "Kernel/CurveOps.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Turns the curve of a kernel edge into a display polyline and answers measurements on that curve.
// Regeneration goes through the kernel's faceter and its two shared buffers, or through the own
// sampler, which settles a count and then spaces the points by arc length or by parameter; either
// way the points pass through the application's scratch array into the entity's float points. The
// measuring functions map fractions from 0 to 1 onto the edge's parameter range. The nearest-point
// search may also read the float points, so its answer there depends on the last regeneration.
AcisSourceTag gCurveDisplayTag{__FILE__, 0};
// The faceter's two buffers, shared by every display regeneration until the kernel stops.
SPAposition* gFacetPositions = nullptr;
double* gFacetParams = nullptr;

// Read when the buffers are allocated and again at each faceting, so the value must not grow while
// the buffers live.
int32_t ScratchCapacity() {
    return gAppState ? gAppState->scratchCapacity : kScratchCapacity;
}

// A curve's equation knows nothing of its body's placement; positions are multiplied by this to
// reach drawing coordinates, and by its inverse to come back.
SPAtransf BodyTransformOf(EDGE* edge) {
    SPAtransf placement;
    AcisGetBodyTransform(edge, placement);
    return placement;
}

void AllocateFacetBuffers() {
    // Allocated once, on first use. AcisFacetCurve tests both pointers afterwards and goes to the
    // own sampler when either is null.
    if (gFacetPositions)
        return;
    const size_t capacity = static_cast<size_t>(ScratchCapacity());
    gFacetPositions = static_cast<SPAposition*>(acis_allocate(
        capacity * sizeof(SPAposition), 1, 8, gCurveDisplayTag.file, __LINE__, &gCurveDisplayTag.allocIndex));
    gFacetParams = static_cast<double*>(acis_allocate(capacity * sizeof(double), 1, 8, gCurveDisplayTag.file,
                                                      __LINE__, &gCurveDisplayTag.allocIndex));
    // The allocator hands out raw memory, so each position is constructed in place; a null buffer
    // skips the loop.
    for (size_t i = 0; gFacetPositions && i < capacity; ++i)
        new (&gFacetPositions[i]) SPAposition();
}

// The values do not fall steadily with the level: level 5 lies between levels 3 and 4. Any other
// level gives 0, which AcisSampleCurve raises to 0.001.
double ToleranceOfLevel(int level) {
    switch (level) {
    case 1:
        return 0.075;
    case 2:
        return 0.05;
    case 3:
        return 0.01;
    case 4:
        return 0.001;
    case 5:
        return 0.005;
    default:
        return 0;
    }
}

// The point count of the own sampler for a curve of length L at the tolerance; `n` as passed.
int32_t SampleCount(const curve& c, double lo, double hi, double length, double tolerance, int32_t n) {
    if (n < 0)
        return -n;
    // A curve without length keeps the count asked for, even 0, which the caller raises to 1.
    if (length == 0)
        return n;
    // Tolerance 0.05 picks the coarse count, 0.005 the medium and 0.001 the fine one; the limits
    // themselves, 0.002 and 0.006, fall to the coarser side.
    auto pick = [&](int32_t coarse, int32_t medium, int32_t fine) {
        return tolerance < 0.002 ? fine : tolerance < 0.006 ? medium : coarse;
    };
    // Short curves ignore the count asked for: a length of 0.3 at tolerance 0.05 gives 30 points.
    if (length > 0.25 && length < 0.5)
        return pick(30, 60, 90);
    if (length > 0.1 && length < 0.25)
        return pick(20, 40, 60);
    if (length < 0.1)
        return pick(10, 20, 30);
    // Long curves, and lengths of exactly 0.25 or 0.1: the chord height of the first two steps tells how
    // much denser than asked the curve must be sampled.
    const double step = (hi - lo) / std::max<int32_t>(n - 1, 1);
    const SPAposition a = c.eval_position(lo), b = c.eval_position(lo + step),
                      e = c.eval_position(lo + 2 * step);
    const SPAvector chord = e - a;
    const double chordLength = chord.len();
    // The length of the cross product over the chord's length is the distance of the middle point
    // from the chord. When the two steps come back to their start there is no chord, and the
    // distance to the middle point is used.
    const double h = chordLength > 0 ? ((b - a) * chord).len() / chordLength : (b - a).len();
    // Example: 50 points asked for, a height of 0.2 and a tolerance of 0.05 give a ratio of 4 and
    // so 200 points. A height within the tolerance leaves the count alone.
    if (h > tolerance && h < 1e12) {
        const double scaled = std::floor(n * (h / tolerance) + 0.5);
        // The limit is tested while the value is still a double, because a huge ratio would not
        // fit the integer.
        n = scaled > 4000 ? 3997 : static_cast<int32_t>(scaled);
        // The ratio is above 1 here, so the result is 0 only when 0 points were asked for.
        if (n == 0)
            n = 10;
    }
    return n;
}

// The position on the float polyline nearest to the point, its direction and fraction of the length.
bool ClosestPointOnFloatPolyline(const DrawingEntity* entity, const Vec3& point, Vec3* foot, Vec3* direction,
                                 double* fraction) {
    const int32_t n = entity->floatPointCount;
    if (!entity->floatPoints || n < 2)
        return false;
    // The points are stored as floats, so the foot found here has only float accuracy.
    auto at = [&](int32_t i) {
        const Vec3f& p = entity->floatPoints[i];
        return Vec3{p.x, p.y, p.z};
    };
    double total = 0, best = -1, bestAlong = 0;
    Vec3 bestFoot{0, 0, 0}, bestDirection{0, 0, 0};
    for (int32_t i = 0; i + 1 < n; ++i) {
        const Vec3 a = at(i), b = at(i + 1), d = b - a;
        const double segment = std::sqrt(Dot(d, d));
        // The projection onto the segment as a fraction of it, clamped so that the foot stays
        // between its ends. A segment of no length gives its start point.
        double s = segment > 0 ? Dot(point - a, d) / (segment * segment) : 0;
        s = std::clamp(s, 0.0, 1.0);
        const Vec3 f = a + s * d;
        const double distance = PointDistance(point, f);
        // The comparison is strict, so the earlier of two equally near segments wins; -1 marks
        // that none has been taken yet.
        if (best < 0 || distance < best) {
            best = distance;
            bestFoot = f;
            bestDirection = d;
            // Example: for the polyline (0,0), (3,0), (3,4) and the point (5,2), the foot is (3,2)
            // on the second segment, 3 + 2 = 5 along a total of 7, so the fraction is about 0.714.
            bestAlong = total + s * segment;
        }
        total += segment;
    }
    if (foot)
        *foot = bestFoot;
    if (direction)
        *direction = bestDirection;
    // A polyline of no length leaves the caller's fraction as it was.
    if (fraction && total > 0)
        *fraction = bestAlong / total;
    return true;
}

// The kernel's interrupt check outside a kernel call: true when the user pressed Escape and confirmed the
// stop (the mark it leaves ends the running tool as any interrupted kernel call does).
// The check clears the error word, which a caller further out may still have to read.
bool SamplingInterrupted() {
    const int16_t errorCode = gAppState ? gAppState->errorCode : 0;
    try {
        AcisInterruptChecker(nullptr);
    } catch (const acis_exception&) {
        return true;
    }
    // The word is put back only when the sampling goes on; after an interrupt, what the check left
    // stays in place.
    if (gAppState)
        gAppState->errorCode = errorCode;
    return false;
}

} // namespace

double CurveResolutionOfLevel(int level) {
    // Levels count from 1 and the table from 0: level 3 reads entry 2.
    if (!gAppState || level < 1 || level > kResolutionLevels)
        return 0;
    return gAppState->curveResolutions[level - 1];
}

// The edge must have a curve and the array room for the count; AcisSampleCurve checks the pointers
// before calling.
int16_t SampleCurveByLength(EDGE* edge, Vec3* points, int32_t count) {
    const curve& c = edge->geometry()->equation();
    double lo, hi;
    AcisEdgeCurveRange(edge, lo, hi);
    const double length = c.length(lo, hi, 1);
    const SPAtransf placement = BodyTransformOf(edge);
    // Each point's parameter is found from the one before it, over one step of length: solved from the
    // start every time, a long or damaged curve cost a solve over ever more of its length a point.
    double t = lo;
    for (int32_t i = 0; i < count; ++i) {
        // The last point is set to the end of the range itself, so that the error gathered over
        // the steps leaves no gap. With a count of 1 this is the only point, so it is the curve's
        // end.
        if (i + 1 == count) {
            t = hi;
        } else if (i > 0) {
            // A damaged curve can take seconds a solve; the user's Escape ends the walk, and the points
            // left are spread by parameter, which needs no solve, so that the display stays whole.
            if (SamplingInterrupted()) {
                // Here t is still the parameter of the point before i. With 10 points and a stop
                // at i = 4, the six left lie at 1/6, 2/6 and so on of the rest, and the last falls
                // on hi.
                for (int32_t j = i; j < count; ++j) {
                    const double u = t + (hi - t) * (j - i + 1) / (count - i);
                    points[j] = AcisToVec3(c.eval_position(u) * placement);
                }
                return 1;
            }
            // Reached only with at least three points, so the divisor is not zero.
            t = c.length_param(t, length / (count - 1));
        }
        points[i] = AcisToVec3(c.eval_position(t) * placement);
    }
    return 1;
}

int16_t SampleCurveByParameter(EDGE* edge, Vec3* points, int32_t count) {
    const curve& c = edge->geometry()->equation();
    double lo, hi;
    AcisEdgeCurveRange(edge, lo, hi);
    const SPAtransf placement = BodyTransformOf(edge);
    for (int32_t i = 0; i < count; ++i) {
        // Five points over the range 0 to 2 lie at 0, 0.5, 1, 1.5 and 2. A single point is the
        // curve's start, unlike in the walk by length.
        const double t = count > 1 ? lo + (hi - lo) * i / (count - 1) : lo;
        points[i] = AcisToVec3(c.eval_position(t) * placement);
    }
    return 1;
}

int16_t AcisSampleCurve(EDGE* edge, Vec3* points, int32_t* count, double tolerance, int16_t,
                        int16_t byLength) {
    if (!edge || !edge->geometry() || !points || !count)
        return 0;
    // Keeps the later division by the tolerance away from zero, since an unknown level passes 0.
    tolerance = std::max(tolerance, 0.001);
    int32_t n = 0;
    {
        // No Escape while the count is found; the walk by length that may follow polls for it itself.
        AcisInterruptGuard escapeOff;
        // The guard lives only in this block, so it is gone before the walk by length begins its
        // own polling.
        escapeOff.Suspend(0);
        const curve& c = edge->geometry()->equation();
        double lo, hi;
        AcisEdgeCurveRange(edge, lo, hi);
        const double length = std::fabs(c.length(lo, hi, 1));
        n = SampleCount(c, lo, hi, length, tolerance, *count);
    }
    // The caller gets the count really used: 0 asked for on a curve without length comes back as
    // 1, and -200 as 200.
    if (n < 1)
        n = 1;
    *count = n;
    return byLength ? SampleCurveByLength(edge, points, n) : SampleCurveByParameter(edge, points, n);
}

int16_t AcisFacetCurve(EDGE* edge, Vec3* points, int32_t* count, double tolerance, int16_t evaluate,
                       int16_t ownSampler, int level) {
    if (!edge || !edge->geometry() || !points || !count)
        return 0;
    AllocateFacetBuffers();
    // Spacing by arc length is used here, while the fallback after a refused faceting spaces by
    // parameter.
    if (ownSampler || !gFacetPositions || !gFacetParams)
        return AcisSampleCurve(edge, points, count, tolerance, evaluate, 1);
    double lo, hi;
    AcisEdgeCurveRange(edge, lo, hi);
    const curve& c = edge->geometry()->equation();
    const int capacity = ScratchCapacity();
    int made = 0;
    outcome result = api_facet_curve(c, lo, hi, 0, 0, CurveResolutionOfLevel(level), capacity, made,
                                     gFacetPositions, gFacetParams);
    // A first pass that fills the buffers may have been cut short, so the curve is faceted again
    // by a tolerance instead of the level's resolution.
    if (result.ok() && made > capacity - 1)
        result = api_facet_curve(c, lo, hi, 2 * tolerance, capacity, made, gFacetPositions, gFacetParams);
    if (result.ok() && made >= 1 && made <= capacity) {
        const SPAtransf placement = BodyTransformOf(edge);
        for (int i = 0; i < made; ++i)
            points[i] = AcisToVec3(gFacetPositions[i] * placement);
        *count = made;
        return 1;
    }
    // The result can be ignored: the sampler refuses only the null arguments already ruled out
    // above.
    AcisSampleCurve(edge, points, count, tolerance, evaluate, 0);
    return 1;
}

int16_t AcisRegenCurveDisplay(DrawingEntity* entity) {
    EDGE* edge = AcisGetEntityEdge(entity);
    if (!edge || !gAppState || !gAppState->scratchPoints)
        return 0;
    // The count must not exceed the scratch array, which receives the points before they are
    // copied into the entity.
    int32_t n = std::min<int32_t>(entity->GetResolutionValue(), gAppState->scratchCapacity);
    const int level = entity->attributes.resolutionLevel;
    double tolerance = ToleranceOfLevel(level);
    // Helices and springs wind tightly: their chords must stay closer to the curve.
    if (entity->Kind() == 16 && entity->attributes.subtype == 10 && level != 4)
        tolerance *= 0.2;
    // The cast holds only for curve entities, so the caller must pass one. Even spacing sends the
    // whole job to the own sampler.
    const bool evenSpacing = static_cast<CurveEntity*>(entity)->IsEvenSpacing();
    if (!AcisFacetCurve(edge, gAppState->scratchPoints, &n, tolerance, level != 4, evenSpacing ? 1 : 0,
                        level))
        return 1;
    // Mode 1: the points are one polyline, as the display draws and the display list stores them.
    entity->SetFloatPoints(nullptr, 1, n);
    // The list must exist at exactly the new size before the loop below writes into it.
    if (!entity->floatPoints || entity->floatPointCount != n)
        return 0;
    for (int32_t i = 0; i < n; ++i) {
        const Vec3& p = gAppState->scratchPoints[i];
        entity->floatPoints[i] =
            Vec3f{static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
    }
    // A curve reaching past what a float holds has no polyline the display could draw.
    return entity->KeepDisplayWithinFloatRange() ? 1 : 0;
}

int16_t AcisRebuildCurveDisplay(DrawingEntity* curve) {
    return AcisRegenCurveDisplay(curve);
}

int16_t AcisClosestPointOnCurve(DrawingEntity* entity, const Vec3& point, Vec3* foot, Vec3* derivative,
                                double* fraction) {
    EDGE* edge = AcisGetEntityEdge(entity);
    if (!edge || !edge->geometry())
        return 1;
    const curve& c = edge->geometry()->equation();
    const SPAtransf placement = BodyTransformOf(edge);
    // The kernel searches in the curve's own space, so the drawing point is taken back through the
    // body's placement first.
    const SPAposition local = SPAposition(point.x, point.y, point.z) * placement.inverse();
    SPAposition at;
    SPAparameter parameter;
    // When the kernel finds no foot the outputs stay untouched and the answer is still 1, so
    // callers cannot tell this from the result.
    if (!c.point_perp(local, at, parameter))
        return 1;
    const double m = parameter;
    SPAposition position;
    SPAvector first;
    c.eval(m, position, first);
    Vec3 footOut = AcisToVec3(at * placement), derivativeOut = AcisToVec3(first * placement);
    double lo, hi;
    AcisEdgeCurveRange(edge, lo, hi);
    // The fraction is read before it is written, so callers must set it beforehand; when none of
    // the cases below applies it comes back unchanged.
    double f = fraction ? *fraction : 0;
    if (fraction && *fraction == -10.0) {
        f = m;
    } else {
        const bool hasPolyline = entity->floatPoints && entity->floatPointCount > 0;
        // Without a polyline to fall back on, a foot past the end of the range is accepted and its
        // fraction exceeds 1.
        if ((lo <= m && m <= hi) || (m > hi && !hasPolyline)) {
            // With a range of 2 to 6, parameter 3 gives 0.25. Testing the ends first gives exactly
            // 0 or 1 there and avoids 0/0 when the range is a single value.
            f = m == lo ? 0 : m == hi ? 1 : (m - lo) / (hi - lo);
        } else if (c.type() == ellipse_type && std::fabs(lo) < 0.0001 && hi > 6.28) {
            // A closed circle or ellipse: a foot just before the seam lies at the end of the range.
            f = (m + hi - lo) / (hi - lo);
        } else if (hasPolyline) {
            // Brings a foot outside the range back onto the displayed curve. The derivative
            // becomes the vector of the nearest segment, and the fraction a share of length
            // instead of parameter.
            ClosestPointOnFloatPolyline(entity, point, &footOut, &derivativeOut, &f);
        }
    }
    if (foot)
        *foot = footOut;
    if (derivative)
        *derivative = derivativeOut;
    if (fraction)
        *fraction = f;
    return 1;
}

int16_t AcisPointAtLength(DrawingEntity* entity, double length, double* fraction, Vec3* position,
                          Vec3* derivative) {
    EDGE* edge = AcisGetEntityEdge(entity);
    if (!edge || !edge->geometry())
        return 0;
    const curve& c = edge->geometry()->equation();
    double lo, hi;
    AcisEdgeCurveRange(edge, lo, hi);
    const double total = c.length(lo, hi, 1);
    // A length equal to the total or beyond it takes the end directly, without a solve.
    double t = total > length ? c.length_param(lo, length) : hi;
    // A negative length can lead to a parameter before the start. On a range of 0 to 6, a
    // parameter of -1 becomes 5, counted back from the end.
    if (t < lo)
        t = hi - std::fabs(t);
    SPAposition p;
    SPAvector d;
    c.eval(t, p, d);
    const SPAtransf placement = BodyTransformOf(edge);
    if (position)
        *position = AcisToVec3(p * placement);
    if (derivative)
        *derivative = AcisToVec3(d * placement);
    // This is a share of the parameter range, not of the length: half the length need not give
    // 0.5. A range of no width gives 0.
    if (fraction)
        *fraction = hi != lo ? (t - lo) / (hi - lo) : 0;
    return 1;
}

int16_t AcisPointAtCurveLength(DrawingEntity* curve, double length, double* parameter, Vec3* point,
                               Vec3* tangent) {
    return AcisPointAtLength(curve, length, parameter, point, tangent);
}

int16_t AcisCurveEntityLength(DrawingEntity* entity, double* length, double t0, double t1) {
    if (!entity || !length)
        return 0;
    *length = 0;
    EDGE* edge = AcisGetEntityEdge(entity);
    if (!edge || !edge->geometry())
        return 0;
    double lo, hi;
    // The fractions are of the parameter range: on a range of 2 to 6, 0.25 and 0.5 measure from 3
    // to 4.
    AcisEdgeCurveRange(edge, lo, hi);
    *length = edge->geometry()->equation().length(lo + (hi - lo) * t0, lo + (hi - lo) * t1, 1);
    return 1;
}

int16_t AcisCurveLength(DrawingEntity* curve, double* length, double t0, double t1) {
    return AcisCurveEntityLength(curve, length, t0, t1);
}

int16_t AcisCircleEdgeParameters(EDGE* edge, const SPAtransf& transform, Vec3* centre, double* radius,
                                 double* sweep, Vec3* normal) {
    if (!edge || !edge->geometry() || edge->geometry()->equation().type() != ellipse_type)
        return 0;
    SPAposition c;
    SPAunit_vector n;
    SPAvector major;
    double ratio = 0, start = 0, end = 0;
    // The curve type covers circles and true ellipses alike, so the radius ratio decides between
    // them.
    if (!api_get_ellipse_parameters(edge, c, n, major, ratio, start, end).ok() ||
        std::fabs(1 - ratio) >= 0.00001)
        return 0;
    const curve& crv = edge->geometry()->equation();
    const SPAposition a = crv.eval_position(start) * transform, b = crv.eval_position(end) * transform;
    // Centre, normal and radius go out as the kernel reports them; the transform serves only to
    // place the two ends for the closed test below.
    if (centre)
        *centre = AcisToVec3(c);
    if (normal)
        *normal = AcisToVec3(n);
    if (radius)
        *radius = major.len();
    if (sweep)
        *sweep = (b - a).len() >= 0.0001 ? end - start : 360;
    return 1;
}

int16_t AcisGetCircleEdgeData(EDGE* edge, const SPAtransf& transform, Vec3* centre, double* radius,
                              double* second, Vec3* normal) {
    Vec3 c, n;
    // Centre and normal are fetched into locals because they still need the transform, while
    // radius and sweep are written straight to the caller.
    if (!AcisCircleEdgeParameters(edge, transform, &c, radius, second, &n))
        return 0;
    if (centre)
        *centre = AcisToVec3(SPAposition(c.x, c.y, c.z) * transform);
    // Multiplying as a unit vector turns the normal without moving it and keeps its length at 1.
    if (normal)
        *normal = AcisToVec3(SPAvector(SPAunit_vector(n.x, n.y, n.z) * transform));
    return 1;
}

int16_t AcisBodyEdgePointAt(DrawingEntity* entity, int32_t edgeId, double fraction, Vec3* point) {
    ENTITY* body = AcisGetEntity(entity);
    ENTITY* found = body ? AcisFindEdgeById(body, edgeId, 0) : nullptr;
    if (!is_EDGE(found))
        return 0;
    EDGE* edge = static_cast<EDGE*>(found);
    if (!edge->geometry())
        return 0;
    double lo, hi;
    AcisEdgeCurveRange(edge, lo, hi);
    // With a null output the call only tells whether such an edge with a curve exists.
    if (point)
        *point = AcisToVec3(edge->geometry()->equation().eval_position(lo + (hi - lo) * fraction) *
                            BodyTransformOf(edge));
    return 1;
}

int16_t AcisEvalDerivativesAt(DrawingEntity* entity, int32_t count, const double* fractions, Vec3* first,
                              Vec3* second) {
    // This may build the kernel edge and store it in the entity, so the query can change an entity
    // that had none.
    ENTITY* kernel = AcisGetOrMakeEntity(entity);
    if (!kernel)
        return 1;
    EDGE* edge = AcisFirstEdge(kernel);
    if (!edge || !edge->geometry())
        return 0;
    const curve& c = edge->geometry()->equation();
    double lo, hi;
    AcisEdgeCurveRange(edge, lo, hi);
    for (int32_t i = 0; i < count; ++i) {
        SPAposition p;
        SPAvector d1, d2;
        c.eval(lo + (hi - lo) * fractions[i], p, d1, &d2);
        // Derivatives are by the curve's own parameter, not by the fraction: over a range of width
        // 4, the first by fraction would be 4 times and the second 16 times as large.
        if (first)
            first[i] = AcisToVec3(d1);
        if (second)
            second[i] = AcisToVec3(d2);
    }
    return 1;
}

void AcisFreeCurveCaches() {
    if (gFacetPositions)
        acis_discard(gFacetPositions, 12, 0);
    if (gFacetParams)
        acis_discard(gFacetParams, 12, 0);
    // Clearing the pointers lets a second call free nothing and makes the next faceting allocate
    // new buffers.
    gFacetPositions = nullptr;
    gFacetParams = nullptr;
}
