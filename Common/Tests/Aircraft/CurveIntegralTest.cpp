// The curve integral: strip areas between curves and the axis in their plane.
#include "Aircraft/CurveIntegral.h"

#include "AircraftFixture.h"
#include "Curves/BSplineEntity.h"
#include "Curves/CircleEntity.h"
#include "Curves/CurveFit.h"
#include "Foundation/DynArray.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

class CurveIntegralTest : public AircraftKernelFixture {
protected:
    // The points come by value, so the sign change leaves the caller's list as it was. A sign of
    // -1 mirrors the curve about the x axis.
    DrawingEntity* Spline(std::vector<Vec3> points, double ySign) {
        for (Vec3& p : points)
            p.y *= ySign;
        BSplineEntity* spline = nullptr;
        EXPECT_TRUE(MakeBSplineThroughPoints(points.data(), int32_t(points.size()), 1, &spline));
        if (spline)
            drawing.AddEntity(spline);
        return spline;
    }
    // The curves go into one list and are integrated together, so the result is their signed sum.
    static double Integral(std::initializer_list<DrawingEntity*> curves) {
        DynArray list;
        for (DrawingEntity* c : curves)
            list.Append(c);
        return IntegrateCurves(list);
    }
};

TEST_F(CurveIntegralTest, SemicircleGivesHalfPiWithinTheStripError) {
    auto* arc = new CircleEntity(Vec3{0, 0, 0}, Vec3{0, 0, 1}, Vec3{1, 0, 0}, 1, 0, 180);
    drawing.AddEntity(arc);
    // 99 chords of the half circle leave out the segments between them and the arc.
    const double chords = 99 / 2.0 * std::sin(kTestPi / 99);
    // Each chord spans a triangle of area sin(pi/99)/2, and the 99 together fall about 0.00026
    // short of pi/2. That shortfall is the whole tolerance, plus a small margin.
    EXPECT_NEAR(Integral({arc}), kTestPi / 2, kTestPi / 2 - chords + 1e-6);
    EXPECT_GT(Integral({arc}), 1.5);
}

TEST_F(CurveIntegralTest, DirectionDoesNotMatterButMirrorImagesCancel) {
    const std::vector<Vec3> hump = {{1, 0, 0}, {0.5, 0.8, 0}, {-0.5, 0.7, 0}, {-1, 0, 0}};
    DrawingEntity* curve = Spline(hump, 1);
    const double forward = Integral({curve});
    ASSERT_GT(forward, 0.5);
    DrawingEntity* reversed = Spline(std::vector<Vec3>(hump.rbegin(), hump.rend()), 1);
    // The sign comes from the side of the axis, not from the direction in which the points run.
    EXPECT_NEAR(Integral({reversed}), forward, 1e-9);
    DrawingEntity* mirror = Spline(hump, -1);
    // The hump below the axis counts as negative, so A + (-A) leaves zero.
    EXPECT_NEAR(Integral({curve, mirror}), 0, 1e-9);
}

} // namespace
