// The sketch method's curve making: too few samples, the resampling count and its bounds, and the
// smooth close of a sketch ended with Ctrl held.
#include "Curves/SplineSketch.h"

#include "Curves/ACurveEntity.h"
#include "Curves/BSplineEntity.h"
#include "Curves/CurveFit.h"
#include "Foundation/Vec3.h"

#include "CurveFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Both ends of the sweep are included, hence the division by n - 1; n must be at least 2.
std::vector<Vec3> ArcSamples(int n, double radius, double sweep) {
    std::vector<Vec3> samples;
    for (int i = 0; i < n; ++i) {
        const double a = sweep * i / (n - 1);
        samples.push_back({radius * std::cos(a), radius * std::sin(a), 0});
    }
    return samples;
}

} // namespace

TEST(SplineSketch, FourSamplesMakeNothing) {
    CurveFixture fixture;
    const std::vector<Vec3> samples = ArcSamples(4, 1, 2);
    EXPECT_EQ(MakeSketchCurve(samples.data(), 4, false, 10), nullptr);
    // A refused sketch must also leave the list empty, so nothing half-made stays in the drawing.
    EXPECT_EQ(fixture.list.head, nullptr);
}

TEST(SplineSketch, ResamplingCountFollowsTheViewWidthWithinItsBounds) {
    CurveFixture fixture;
    const std::vector<Vec3> straight = {{0, 0, 0}, {1, 0.2, 0}, {2, 0, 0}, {3, 0.2, 0}, {4, 0, 0}};
    const struct {
        double viewWidth;
        int32_t expected;
        // The zigzag is about 4.08 long: 40 points a view width, and never fewer than two.
    } cases[] = {{10, 16}, {40, 4}, {1000, 2}};
    // The count is length times 40 over the view width, cut to a whole number: 4.08 * 40 / 10 is
    // 16.3 and gives 16, and a width of 40 gives 4. At 1000 it would be 0.16, and the lower bound
    // of 2 applies.
    for (const auto& c : cases) {
        BSplineEntity* spline = nullptr;
        ASSERT_EQ(MakeBSplineThroughPoints(straight.data(), 5, 1, &spline), 1);
        EXPECT_EQ(ResampleSketchCurve(spline, c.viewWidth), c.expected);
        // After resampling, slopeStart equals the number of through points, so the last of them is
        // at index expected - 1.
        EXPECT_EQ(spline->slopeStart, c.expected);
        ExpectPoint(spline->points[0], 0, 0, 0, 1e-9);
        ExpectPoint(spline->points[c.expected - 1], 4, 0, 0, 1e-9);
        spline->DeleteThis(1);
    }
}

TEST(SplineSketch, ClosedSketchEndsOnItsFirstSampleWithASmoothSeam) {
    CurveFixture fixture;
    // A sweep of 5.5 radians stops about 0.78 short of a full turn, so the samples leave a real
    // gap that the closing has to bridge.
    const std::vector<Vec3> samples = ArcSamples(24, 2, 5.5);
    ACurveEntity* curve = MakeSketchCurve(samples.data(), int32_t(samples.size()), true, 10);
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->attributes.subtype, 20);
    // The curve is already in the list when it is returned, so the test must not delete it.
    EXPECT_EQ(fixture.list.tail->entity, curve);
    Vec3 start, end, startTangent, endTangent;
    ASSERT_TRUE(curve->Evaluate(1, 0, &start, &startTangent));
    ASSERT_TRUE(curve->Evaluate(1, 1, &end, &endTangent));
    EXPECT_LT(PointDistance(start, samples[0]), 1e-6);
    EXPECT_LT(PointDistance(end, samples[0]), 1e-6);
    // Only the directions are compared: the seam is smooth to the eye when they agree, even if the
    // tangents differ in length.
    EXPECT_LT(PointDistance(UnitVector(startTangent), UnitVector(endTangent)), 1e-6)
        << "the seam has a corner";
}
