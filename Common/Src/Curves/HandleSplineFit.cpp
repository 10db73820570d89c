// Curve to handle-spline fitting: a start from the ends (and the quarters of a closed curve), then a
// sample added wherever the spline strays furthest from the curve.
#include "Curves/HandleSplineFit.h"

#include "Curves/BSplineEntity.h"

#include <algorithm>

namespace {

// Ends closer than this make the curve count as closed.
constexpr double kClosedGap = 0.00001;
constexpr double kDefaultTolerance = 0.005;
constexpr int kTestPoints = 99;

// The spline's points from the samples: anchors, then each anchor plus its tangent; handles sized.
void BuildSpline(HandleFitState& state) {
    const int32_t n = int32_t(state.points.size());
    std::vector<Vec3> all(state.points);
    for (int32_t i = 0; i < n; ++i)
        all.push_back(state.points[size_t(i)] + state.tangents[size_t(i)]);
    // The raw tangents give only the handles' directions; their lengths are replaced here.
    SizeHandles(all.data(), n, state.handleFactor);
    state.result->SetPoints(all.data(), int32_t(all.size()));
    state.result->Regenerate();
}

} // namespace

// Expects n anchors followed by their n handle points, and moves only the handle points. Each
// handle keeps its direction and gets the factor times the shorter neighbouring chord: with factor
// 0.3 and chords 10 and 4 it becomes 1.2 long. The two end anchors have a single chord to go by.
void SizeHandles(Vec3* points, int32_t n, double factor) {
    if (!points || n < 2)
        return;
    auto chord = [&](int32_t i) { return PointDistance(points[i + 1], points[i]); };
    auto place = [&](int32_t i, double length) {
        Vec3 direction = points[n + i] - points[i];
        // A vanishing tangent has no direction to scale, so the x direction stands in.
        if (direction.Length() < 0.0001)
            direction = Vec3{1, 0, 0};
        Vec3 scaled;
        ScaleToLength(scaled, direction, length);
        points[n + i] = points[i] + scaled;
    };
    for (int32_t i = 0; i + 1 < n; ++i)
        place(i, factor * (i == 0 ? chord(0) : std::min(chord(i - 1), chord(i))));
    place(n - 1, factor * chord(n - 2));
}

// Keeps the three arrays in step and the parameters ascending: 0.25 put into {0, 0.5, 1} lands at
// index 1 of each. A parameter equal to an existing one or outside the range is refused with 0.
// The spline is not rebuilt here.
int16_t InsertHandleSample(double t, const Vec3& point, const Vec3& tangent, HandleFitState& state) {
    std::vector<double>& p = state.parameters;
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        if (t > p[i] && t < p[i + 1]) {
            p.insert(p.begin() + long(i) + 1, t);
            state.points.insert(state.points.begin() + long(i) + 1, point);
            state.tangents.insert(state.tangents.begin() + long(i) + 1, tangent);
            return 1;
        }
    }
    return 0;
}

int16_t AddHandleSample(double t, const Vec3& point, const Vec3& tangent, HandleFitState& state) {
    // The count stops at capacity - 1: with a capacity of 100, 98 samples admit one more and 99
    // refuse.
    if (int32_t(state.parameters.size()) > state.capacity - 2)
        return 0;
    if (std::find(state.parameters.begin(), state.parameters.end(), t) != state.parameters.end())
        return 0;
    if (!InsertHandleSample(t, point, tangent, state))
        return 0;
    BuildSpline(state);
    return 1;
}

// The curve is sampled once, at 0.01 to 0.99, and the spline is measured against those points
// after each rebuild. The loop ends when the worst distance is within tolerance or the sample is
// refused, so a repeated worst point or a full state cannot keep it running.
void RefineHandleSpline(HandleFitState& state) {
    Vec3 test[kTestPoints], tangent[kTestPoints];
    for (int k = 0; k < kTestPoints; ++k)
        if (!state.curve->Evaluate(2, 0.01 * (k + 1), &test[k], &tangent[k]))
            return;
    for (;;) {
        int worst = -1;
        double largest = -1;
        for (int k = 0; k < kTestPoints; ++k) {
            Vec3 nearest = test[k];
            state.result->ClosestPoint(0, test[k], &nearest, nullptr, nullptr);
            const double d = PointDistance(test[k], nearest);
            if (d > largest) {
                largest = d;
                worst = k;
            }
        }
        if (worst < 0 || largest <= state.tolerance)
            return;
        // Index 24 stands for parameter 0.25, the same product that sampled the curve.
        if (!AddHandleSample(0.01 * (worst + 1), test[worst], tangent[worst], state))
            return;
    }
}

// Seeds the samples, builds the spline and lets the refinement rebuild it. The caller receives the
// new spline. A result of 1 means that a spline was made, not that the tolerance was reached.
int16_t FitBSplineToCurve(CurveEntity* curve, BSplineEntity** out, double tolerance) {
    if (out)
        *out = nullptr;
    if (!curve || !out)
        return 0;
    HandleFitState state;
    state.curve = curve;
    state.tolerance = tolerance == 0 ? kDefaultTolerance : tolerance;
    Vec3 start, end, startTangent, endTangent;
    if (!curve->Evaluate(2, 0, &start, &startTangent) || !curve->Evaluate(2, 1, &end, &endTangent))
        return 0;
    state.parameters = {0, 1};
    state.points = {start, end};
    state.tangents = {startTangent, endTangent};
    // With both ends in one place the only chord is zero, and so would be both handles; the
    // quarter points give the spline some extent.
    if (PointDistance(start, end) < kClosedGap) {
        // A closed curve: its ends alone make no spline.
        for (double t : {0.25, 0.5, 0.75}) {
            Vec3 p, d;
            if (!curve->Evaluate(2, t, &p, &d))
                return 0;
            InsertHandleSample(t, p, d, state);
        }
    }
    // Created only after the evaluations that can fail, so the early returns have nothing to free.
    state.result = new BSplineEntity;
    state.result->attributes.subtype = 4;
    BuildSpline(state);
    RefineHandleSpline(state);
    state.result->Regenerate();
    *out = state.result;
    return 1;
}
