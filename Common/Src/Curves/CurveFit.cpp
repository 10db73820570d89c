// The adaptive B-spline fit and the operations built on it.
#include "Curves/CurveFit.h"

#include "AcisGEI/AcisCrv.h"
#include "AcisGEI/AcisCurveJoin.h"
#include "AcisGEI/AcisEdgeQueries.h"
#include "Curves/ACurveEntity.h"
#include "Curves/BSplineEntity.h"
#include "Curves/CurveGeometry.h"
#include "Curves/LineEntity.h"
#include "Curves/NurbDataClass.h"
#include "Foundation/DynArray.h"
#include "Foundation/Geometry.h"
#include "Foundation/Vec3.h"
#include "Model/DrawingEntity.h"

#include <algorithm>
#include <cmath>

namespace {

double Distance(const Vec3& a, const Vec3& b) {
    return (a - b).Length();
}

// Data is the curve itself. Mode 2 is asked for because each sample stores a tangent beside its
// point.
int16_t EvaluateCurve(double t, void* data, Vec3* point, Vec3* tangent) {
    return static_cast<CurveEntity*>(data)->Evaluate(2, t, point, tangent);
}

bool FitWithinTolerance(BSplineEntity* spline, const Vec3& point, double tolerance) {
    Vec3 nearest = point;
    spline->ClosestPoint(0, point, &nearest, nullptr, nullptr);
    return Distance(nearest, point) <= tolerance;
}

// The first parameter at which f answers, searched from `from` inwards in steps of a tenth of the
// tolerance; false after 200 tries.
bool FindValidEndParameter(FitContext& fit, double from, double direction, double* out) {
    // With a tolerance of 0.001 the step is 0.0001, so 200 tries reach at most 0.0199 into the
    // curve from either end.
    Vec3 p, d;
    double t = from;
    for (int i = 0; i < 200; ++i, t += direction * 0.1 * fit.tolerance) {
        if (fit.evaluate(t, fit.data, &p, &d)) {
            *out = t;
            return true;
        }
    }
    return false;
}

// Lays the B-spline's end slopes along the sample tangents at the ends and marks both as given.
void SetFitEndSlopes(FitContext& fit) {
    // The points array holds slopeStart through points followed by the start and end slope points.
    // Without room for both, or with fewer than two samples, there is nothing to set.
    BSplineEntity* s = fit.spline;
    if (!s || !s->points || s->slopeStart <= 0 || s->slopeStart + 1 >= s->pointCount ||
        fit.samplePoints.size() < 2)
        return;
    const int32_t n = s->slopeStart;
    // Each slope point lies a third of the neighbouring chord away from its end: with the first
    // two points 6 apart, the start slope point sits 2 from the start.
    const double first = Distance(s->points[0], s->points[1]) / 3.0;
    const double last = Distance(s->points[n - 1], s->points[n - 2]) / 3.0;
    Vec3 a, b;
    ScaleToLength(a, fit.sampleTangents.front(), first);
    ScaleToLength(b, fit.sampleTangents.back(), last);
    // A zero tangent gives no direction, so both slopes are left as they were; neither end is set
    // alone.
    if (a.Length() == 0 || b.Length() == 0)
        return;
    s->points[n] = s->points[0] + a;
    // The end slope point continues forwards past the last through point; it does not point back
    // into the curve.
    s->points[n + 1] = s->points[n - 1] + b;
    s->slopeStatus[0] = s->slopeStatus[1] = 1;
    AcisRebuildCurveEdge(s);
}

// Fills the sorted samples that refinement starts from. If the context already has a B-spline, the
// samples come from it and not from f; otherwise f is sampled and the first B-spline is made
// through the results.
bool StartSamples(FitContext& fit) {
    if (!fit.evaluate)
        return false;
    if (fit.spline) {
        BSplineEntity* s = fit.spline;
        Vec3 p, d;
        if (s->Evaluate(2, 0.0, &p, &d))
            InsertFitSample(0.0, p, d, fit);
        if (s->Evaluate(2, 1.0, &p, &d))
            InsertFitSample(1.0, p, d, fit);
        const int32_t through = s->attributes.subtype == 1 ? s->DefiningPointCount() : 0;
        // A through point's parameter is where its share of the chord length puts it, when the curve
        // passes there: a projection onto the whole curve is asked for only when it does not.
        std::vector<double> chord(size_t(std::max(through, 1)), 0.0);
        // Running chord length up to each through point. Points with chords of 3 and 7 between
        // them give 0, 3 and 10, so the middle one is tried at t = 0.3.
        for (int32_t i = 1; i < through; ++i)
            chord[size_t(i)] = chord[size_t(i - 1)] + Distance(s->points[i - 1], s->points[i]);
        const double total = chord.back();
        // The first and last through points are left out, since parameters 0 and 1 were inserted
        // above.
        for (int32_t i = 1; i + 1 < through; ++i) {
            double t = total > 0 ? chord[size_t(i)] / total : 0;
            Vec3 onCurve, tangent;
            if (!s->Evaluate(2, t, &onCurve, &tangent) || Distance(onCurve, s->points[i]) > 1e-9)
                s->ClosestPoint(0, s->points[i], &onCurve, &tangent, &t);
            // The through point itself is stored, not the evaluated one, so a later refit passes
            // through exactly the same points.
            InsertFitSample(t, s->points[i], tangent, fit);
        }
        return !fit.parameters.empty();
    }
    double t0 = 0, t1 = 1;
    // f may fail at its very ends, so the sampled range shrinks to the first parameter at each end
    // where it answers.
    if (!FindValidEndParameter(fit, 0.0, 1.0, &t0) || !FindValidEndParameter(fit, 1.0, -1.0, &t1))
        return false;
    Vec3 p, d;
    for (double t : {t0, t1}) {
        if (fit.evaluate(t, fit.data, &p, &d))
            InsertFitSample(t, p, d, fit);
    }
    for (int k = 1; k <= 9; ++k) {
        const double t = k / 10.0;
        // Only tenths strictly between the two ends are taken, which gives at most eleven samples;
        // a tenth where f fails is left out.
        if (t > t0 && t < t1 && fit.evaluate(t, fit.data, &p, &d))
            InsertFitSample(t, p, d, fit);
    }
    if (fit.samplePoints.size() < 2)
        return false;
    if (!MakeBSplineThroughPoints(fit.samplePoints.data(), int32_t(fit.samplePoints.size()), 1, &fit.spline))
        return false;
    // End slopes are laid only on this path. A B-spline that was already in the context keeps the
    // slopes it came with.
    if (fit.endSlopes)
        SetFitEndSlopes(fit);
    return true;
}

// Makes the samples the B-spline's through points, keeping its current end-slope points.
void RefitThroughCurrentSamples(FitContext& fit) {
    BSplineEntity* s = fit.spline;
    // The slope points are copied out before SetPoints changes the array. Where the B-spline has
    // none, the end samples stand in, so the array still ends with two slope entries.
    Vec3 startSlope = fit.samplePoints.front(), endSlope = fit.samplePoints.back();
    if (s->points && s->slopeStart > 0 && s->slopeStart + 1 < s->pointCount) {
        startSlope = s->points[s->slopeStart];
        endSlope = s->points[s->slopeStart + 1];
    }
    std::vector<Vec3> all = fit.samplePoints;
    all.push_back(startSlope);
    all.push_back(endSlope);
    s->SetPoints(all.data(), int32_t(all.size()));
    // Must equal the number of through points, because the slope points are found by this index.
    s->slopeStart = int16_t(fit.samplePoints.size());
    if (!s->hasSlopeStatus)
        s->hasSlopeStatus = true;
    AcisRebuildCurveEdge(s);
}

// Refuses a sample whose parameter is taken or whose point lies within the tolerance of an
// existing sample. The false answer also stops the recursion in RefineAround, so crowded samples
// cannot pile up.
bool AddFitSample(double t, const Vec3& point, const Vec3& tangent, FitContext& fit) {
    for (size_t i = 0; i < fit.parameters.size(); ++i) {
        if (fit.parameters[i] == t || Distance(fit.samplePoints[i], point) <= fit.tolerance)
            return false;
    }
    InsertFitSample(t, point, tangent, fit);
    RefitThroughCurrentSamples(fit);
    return true;
}

// Adds a sample at t where the B-spline misses f, then looks on both sides with half the width.
// From t = 0.33 and w = 0.16 it goes on to 0.17 and 0.49 with 0.08. A branch ends where the fit is
// already good, f fails or t leaves 0 to 1.
void RefineAround(FitContext& fit, double t, double w) {
    // With a capacity of 450 a sample can still be added at 447 but not at 448; 448 samples and
    // the two slope points make 450 points.
    if (t < 0 || t > 1 || !fit.spline || int32_t(fit.parameters.size()) > fit.capacity - 3)
        return;
    Vec3 p, d;
    if (!fit.evaluate(t, fit.data, &p, &d))
        return;
    if (FitWithinTolerance(fit.spline, p, fit.tolerance))
        return;
    // The refit happens inside this call, so the two calls below test against the improved
    // B-spline.
    if (!AddFitSample(t, p, d, fit))
        return;
    RefineAround(fit, t - w, w / 2);
    RefineAround(fit, t + w, w / 2);
}

// Refits the B-spline from scratch through n evenly spaced points of f.
void RefitThroughSamples(FitContext& fit, int n) {
    std::vector<Vec3> points;
    points.reserve(size_t(n));
    Vec3 p, d;
    for (int i = 0; i < n; ++i) {
        // Parameters where f fails are skipped, so fewer than n points may reach the fit. n must
        // be at least 2 for the division.
        if (fit.evaluate(double(i) / (n - 1), fit.data, &p, &d))
            points.push_back(p);
    }
    if (points.size() >= 2)
        MakeBSplineThroughPoints(points.data(), int32_t(points.size()), 1, &fit.spline);
}

// f for JoinCurves: A on the first half, B on the second, each run backwards when the ends ask for it.
struct JoinData {
    CurveEntity* a;
    CurveEntity* b;
    bool reverseA;
    bool reverseB;
};

int16_t JoinedCurveEvaluator(double t, void* data, Vec3* point, Vec3* tangent) {
    auto* join = static_cast<JoinData*>(data);
    // t = 0.25 is the middle of A and t = 0.75 the middle of B. The joint t = 0.5 belongs to B, at
    // its start or, when reversed, its end.
    CurveEntity* curve = t < 0.5 ? join->a : join->b;
    const bool reverse = t < 0.5 ? join->reverseA : join->reverseB;
    double s = t < 0.5 ? 2 * t : 2 * t - 1;
    if (reverse)
        s = 1 - s;
    Vec3 d{0, 0, 0};
    if (!curve->Evaluate(2, s, point, &d))
        return 0;
    // Running a curve backwards turns its tangent round, so the sign changes along with the
    // parameter.
    if (tangent)
        *tangent = reverse ? -1.0 * d : d;
    return 1;
}

// 0 A's end to B's start, 1 A's end to B's end, 2 A's start to B's start, 3 A's start to B's end.
int JoinEndConfiguration(CurveEntity* a, CurveEntity* b) {
    Vec3 as, ae, bs, be, d;
    a->Evaluate(1, 0, &as, &d);
    a->Evaluate(1, 1, &ae, &d);
    b->Evaluate(1, 0, &bs, &d);
    b->Evaluate(1, 1, &be, &d);
    const double distances[4] = {Distance(ae, bs), Distance(ae, be), Distance(as, bs), Distance(as, be)};
    int best = 0;
    // The strict comparison lets the lower configuration win a tie, so equal distances prefer the
    // joins that start from A's end.
    for (int i = 1; i < 4; ++i)
        if (distances[i] < distances[best])
            best = i;
    return best;
}

// A first approximation of a join of two through-point B-splines: one through A's through points and
// B's after its first, the two oriented into a chain; the fit's capacity becomes its point count.
void JoinThroughPointSplines(CurveEntity* a, CurveEntity* b, FitContext& fit) {
    auto* sa = dynamic_cast<BSplineEntity*>(a);
    auto* sb = dynamic_cast<BSplineEntity*>(b);
    // The casts give null for other curve kinds; the context is then left without a B-spline and
    // StartSamples samples the joined function.
    if (!sa || !sb || sa->attributes.subtype != 1 || sb->attributes.subtype != 1 ||
        sa->DefiningPointCount() + sb->DefiningPointCount() > 4000)
        return;
    DynArray chain;
    chain.Append(a);
    chain.Append(b);
    OrientCurveChain(&chain, 0.1);
    std::vector<Vec3> through(sa->points, sa->points + sa->DefiningPointCount());
    // B's first point is dropped because it stands for the same joint as A's last: 5 and 4 through
    // points give 8.
    through.insert(through.end(), sb->points + 1, sb->points + sb->DefiningPointCount());
    if (MakeBSplineThroughPoints(through.data(), int32_t(through.size()), 1, &fit.spline))
        fit.capacity = fit.spline->DefiningPointCount();
}

// A first approximation of a control-point curve: a B-spline through the curve points nearest to its
// control points.
void SimplifyFromControlPoints(CurveEntity* curve, FitContext& fit) {
    NurbDataClass record;
    if (!AcisEdgeToNurbData(curve, &record, 1) || !record.controlPoints || record.controlPointCount < 2)
        return;
    std::vector<Vec3> nearest(size_t(record.controlPointCount));
    for (int32_t i = 0; i < record.controlPointCount; ++i) {
        nearest[size_t(i)] = record.controlPoints[i];
        curve->ClosestPoint(0, record.controlPoints[i], &nearest[size_t(i)], nullptr, nullptr);
    }
    // Neighbouring control points can share a nearest curve point: a through-point fit needs distinct
    // points.
    nearest.erase(std::unique(nearest.begin(), nearest.end(),
                              [](const Vec3& p, const Vec3& q) { return Distance(p, q) < 1e-9; }),
                  nearest.end());
    if (nearest.size() >= 2)
        MakeBSplineThroughPoints(nearest.data(), int32_t(nearest.size()), 1, &fit.spline);
}

int16_t FitWithCurve(CurveEntity* curve, FitContext& fit, CurveEntity** out) {
    fit.evaluate = EvaluateCurve;
    fit.data = curve;
    FitByWindows(fit);
    *out = fit.spline;
    // Success means that a B-spline exists; the result of the regeneration is not passed on.
    return fit.spline ? 1 : 0;
}

} // namespace

// Keeps the three arrays sorted by parameter and index for index in step. A parameter already
// present keeps its first sample, and the answer is still 1.
int16_t InsertFitSample(double t, const Vec3& point, const Vec3& tangent, FitContext& fit) {
    const auto at = std::lower_bound(fit.parameters.begin(), fit.parameters.end(), t);
    if (at != fit.parameters.end() && *at == t)
        return 1;
    // Taken before the insertion, which invalidates the iterator.
    const auto index = at - fit.parameters.begin();
    fit.parameters.insert(at, t);
    fit.samplePoints.insert(fit.samplePoints.begin() + index, point);
    fit.sampleTangents.insert(fit.sampleTangents.begin() + index, tangent);
    return 1;
}

// Tests the whole curve at 50 even parameters and, on any miss, refits through twice as many
// points, in contrast to the local refinement of FitByWindows.
int16_t FitByDoubling(FitContext& fit) {
    if (!StartSamples(fit) || !fit.spline)
        return 0;
    // The first refit uses 22 points, then 44, 88 and so on. At most seven refits run, the last
    // with 1408 points and no test after it.
    for (int n = 11; n < 1000;) {
        bool inside = true;
        Vec3 p, d;
        for (int k = 0; k <= 49 && inside; ++k) {
            // A parameter where f fails is not counted as a miss.
            if (fit.evaluate(k / 49.0, fit.data, &p, &d))
                inside = FitWithinTolerance(fit.spline, p, fit.tolerance);
        }
        if (inside)
            break;
        n *= 2;
        RefitThroughSamples(fit, n);
    }
    return fit.spline->Regenerate();
}

int16_t FitByWindows(FitContext& fit) {
    if (!StartSamples(fit) || !fit.spline)
        return 0;
    // Each pair is a centre and a starting width: broad searches at the thirds, then narrow ones
    // around the middle and near both ends.
    static const double windows[][2] = {{0.33, 0.16},   {0.66, 0.13},   {0.49, 0.01}, {0.51, 0.01},
                                        {0.499, 0.005}, {0.501, 0.005}, {0.05, 0.01}, {0.95, 0.01}};
    for (const auto& w : windows)
        RefineAround(fit, w[0], w[1]);
    // A second pass at even fifteenths catches misses between the windows. Where the fit already
    // holds it adds nothing.
    for (int j = 1; j <= 14; ++j)
        RefineAround(fit, j / 15.0, 0.05);
    // Runs once, after the last refit, so it works on the final points.
    return fit.spline->Regenerate();
}

int16_t FitBSplineToFunction(FitEvaluator evaluate, void* data, BSplineEntity** out) {
    FitContext fit;
    fit.evaluate = evaluate;
    fit.data = data;
    fit.tolerance = 0.001;
    fit.endSlopes = true;
    FitByWindows(fit);
    *out = fit.spline;
    return fit.spline ? 1 : 0;
}

namespace {

// Carries an evaluator and its source through the single data pointer that the fit hands to f.
struct EdgeFunction {
    CurveEvaluatorSource source;
    CurveEvaluator evaluate;
};

int16_t EvaluateEdgeFunction(double t, void* data, Vec3* point, Vec3* tangent) {
    auto* f = static_cast<EdgeFunction*>(data);
    return f->evaluate(t, &f->source, point, tangent);
}

} // namespace

int16_t FitCurveFromEvaluator(CurveEvaluatorSource source, CurveEvaluator evaluate, BSplineEntity** out) {
    *out = nullptr;
    if (!evaluate)
        return 0;
    // A local is enough here, as the fit calls f only before it returns.
    EdgeFunction f{source, evaluate};
    return FitBSplineToFunction(EvaluateEdgeFunction, &f, out);
}

int16_t JoinCurves(CurveEntity* a, CurveEntity* b, double tolerance, CurveEntity** out, int16_t check) {
    *out = nullptr;
    if (!a || !b)
        return 0;
    auto* joined = new ACurveEntity;
    CopyEntityProperties(a, joined);
    // The kernel's own join is tried first; the sampled fit below is used only when it fails.
    if (AcisJoinCurvesToNurb(a, b, joined, check)) {
        // The subtype is 0 while Regenerate runs and 20 by the time EnsureNurbData is called.
        joined->attributes.subtype = 0;
        joined->Regenerate();
        joined->attributes.subtype = 20;
        joined->EnsureNurbData();
        *out = joined;
        return 1;
    }
    joined->DeleteThis(1);

    FitContext fit;
    fit.tolerance = tolerance;
    fit.capacity = 250;
    JoinThroughPointSplines(a, b, fit);
    // Measured after the chain was oriented above, so the ends are compared as that step left
    // them.
    int configuration = JoinEndConfiguration(a, b);
    JoinData data{a, b, false, false};
    // A's start meeting B's end is configuration 0 with the roles exchanged, so swapping the
    // curves needs no reversal.
    if (configuration == 3) {
        std::swap(data.a, data.b);
        configuration = 0;
    }
    data.reverseB = configuration == 1;
    data.reverseA = configuration == 2;
    fit.evaluate = JoinedCurveEvaluator;
    fit.data = &data;
    FitByDoubling(fit);
    *out = fit.spline;
    return fit.spline ? 1 : 0;
}

bool IsStraightCurve(CurveEntity* curve) {
    Vec3 start, end, d;
    // A closed curve fails here because its ends coincide. The negated comparison also turns away
    // a distance that is not a number.
    if (!curve || !curve->Evaluate(1, 0, &start, &d) || !curve->Evaluate(1, 1, &end, &d) ||
        !(Distance(start, end) > 0.0001))
        return false;
    for (int k = 1; k <= 9; ++k) {
        Vec3 p;
        if (!curve->Evaluate(1, k / 10.0, &p, &d) || !ArePointsCollinear(start, p, end))
            return false;
    }
    return true;
}

int16_t SimplifyCurve(CurveEntity* curve, CurveEntity** out, int16_t straightTest) {
    *out = nullptr;
    if (!curve)
        return 0;
    FitContext fit;
    fit.capacity = 450;
    fit.tolerance = 0.001;
    fit.endSlopes = true;
    // Kernel NURB curves (16) and B-splines of subtype 3 are the ones that get a start from their
    // control points.
    const bool controlPoints = (curve->Kind() == 17 && curve->attributes.subtype == 3) || curve->Kind() == 16;
    if (straightTest && IsStraightCurve(curve)) {
        Vec3 ends[2], d;
        curve->Evaluate(1, 0, &ends[0], &d);
        curve->Evaluate(1, 1, &ends[1], &d);
        auto* line = new LineEntity(ends, 2);
        CopyEntityProperties(curve, line);
        line->Regenerate();
        *out = line;
        return 1;
    }
    // If this makes no B-spline, the context stays empty and the fit starts from samples of the
    // curve itself.
    if (controlPoints)
        SimplifyFromControlPoints(curve, fit);
    return FitWithCurve(curve, fit, out);
}
