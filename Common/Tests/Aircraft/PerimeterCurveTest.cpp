// The perimeter curve: cross sections grouped by the x of their start points.
#include "Aircraft/PerimeterCurve.h"

#include "AircraftFixture.h"
#include "Curves/CircleEntity.h"
#include "Curves/LineEntity.h"
#include "Foundation/DynArray.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

class PerimeterCurveTest : public AircraftKernelFixture {
protected:
    // Puts the entity in both the drawing and the picked list, so the order of the calls is the
    // order in which the builder gets the sections.
    DrawingEntity* Add(DrawingEntity* e) {
        drawing.AddEntity(e);
        picked.Append(e);
        return e;
    }
    DynArray picked;
};

TEST_F(PerimeterCurveTest, CirclesGiveTheirCircumferences) {
    const double radii[3] = {1, 2, 1};
    // The normals lie along x, so each circle has a single x wherever it starts. The curve's
    // points carry the station in x and the perimeter in z: the second is (5, 0, 4 pi).
    for (int k = 0; k < 3; ++k)
        Add(new CircleEntity(Vec3{5.0 * k, 0, 0}, radii[k], Vec3{1, 0, 0}));
    CurveEntity* curve = nullptr;
    ASSERT_EQ(BuildPerimeterCurve(picked, &curve), PerimeterOutcome::Built);
    const std::vector<Vec3> points = ThroughPoints(curve);
    ASSERT_EQ(points.size(), 3u);
    for (int k = 0; k < 3; ++k)
        EXPECT_LT(PointDistance(points[size_t(k)], Vec3{5.0 * k, 0, 2 * kTestPi * radii[k]}), 1e-6) << k;
}

TEST_F(PerimeterCurveTest, StartsWithinTheTolerancesShareAStation) {
    // The first two starts are 0.000003 apart and merge, keeping the first one's x. The third is
    // 0.000049 from the first, so it stays a station, yet both stations sum all three lengths: 1 +
    // 2 + 4 = 7.
    Add(new LineEntity(Vec3{3.000001, 0, 0}, Vec3{3.000001, 1, 0}));
    Add(new LineEntity(Vec3{3.000004, 0, 0}, Vec3{3.000004, 2, 0}));
    // Its own station in the list, but within 0.0001 of the first in the sums.
    Add(new LineEntity(Vec3{3.00005, 0, 0}, Vec3{3.00005, 4, 0}));
    Add(new LineEntity(Vec3{6, 0, 0}, Vec3{6, 1, 0}));
    CurveEntity* curve = nullptr;
    ASSERT_EQ(BuildPerimeterCurve(picked, &curve), PerimeterOutcome::Built);
    const std::vector<Vec3> points = ThroughPoints(curve);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_NEAR(points[0].x, 3.000001, 1e-12);
    EXPECT_NEAR(points[0].z, 7, 1e-9);
    EXPECT_NEAR(points[1].x, 3.00005, 1e-12);
    EXPECT_NEAR(points[1].z, 7, 1e-9);
    EXPECT_NEAR(points[2].z, 1, 1e-9);
}

TEST_F(PerimeterCurveTest, OneStationOrMoreThanAHundredMakeNoCurve) {
    Add(new LineEntity(Vec3{1, 0, 0}, Vec3{1, 1, 0}));
    Add(new LineEntity(Vec3{1, 0, 0}, Vec3{1, 2, 0}));
    CurveEntity* curve = nullptr;
    EXPECT_EQ(BuildPerimeterCurve(picked, &curve), PerimeterOutcome::TooFewStations);
    // The list still holds the two lines at x = 1, so this makes kMostPerimeterStations + 2
    // stations.
    for (int k = 0; k <= kMostPerimeterStations; ++k)
        Add(new LineEntity(Vec3{2.0 + k, 0, 0}, Vec3{2.0 + k, 1, 0}));
    EXPECT_EQ(BuildPerimeterCurve(picked, &curve), PerimeterOutcome::TooManyStations);
    // Neither refusal may touch the caller's pointer.
    EXPECT_EQ(curve, nullptr);
}

} // namespace
