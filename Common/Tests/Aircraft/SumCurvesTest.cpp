// The sum of two distribution curves, station by station.
#include "Aircraft/SumCurves.h"

#include "AircraftFixture.h"
#include "Curves/BSplineEntity.h"
#include "Curves/CurveFit.h"
#include "Curves/LineEntity.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The helpers add their curves to the drawing. The tests then read the sum through its through
// points, one for each station, with the station in x and the height in z.
class SumCurvesTest : public AircraftKernelFixture {
protected:
    DrawingEntity* Spline(const std::vector<Vec3>& points) {
        BSplineEntity* spline = nullptr;
        // A failed fit is reported here and gives a null curve, since this function cannot use
        // ASSERT.
        EXPECT_TRUE(MakeBSplineThroughPoints(points.data(), int32_t(points.size()), 1, &spline));
        if (spline)
            drawing.AddEntity(spline);
        return spline;
    }
    DrawingEntity* Line(const Vec3& a, const Vec3& b) {
        auto* line = new LineEntity(a, b);
        drawing.AddEntity(line);
        return line;
    }
};

TEST_F(SumCurvesTest, OverlappingRangesUseOneCurveAloneOutsideTheOverlap) {
    // The first line covers x from 0 to 10 at height 1, the second 5 to 15 at height 2. Sixteen
    // stations over 0 to 15 are therefore one unit apart.
    DrawingEntity* first = Line(Vec3{0, 0, 1}, Vec3{10, 0, 1});
    DrawingEntity* second = Line(Vec3{5, 0, 2}, Vec3{15, 0, 2});
    CurveEntity* sum = nullptr;
    ASSERT_TRUE(SumCurves(16, first, second, &sum));
    const std::vector<Vec3> points = ThroughPoints(sum);
    ASSERT_EQ(points.size(), 16u);
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_DOUBLE_EQ(points[i].x, double(i));
        // Both ends of the overlap count as inside it: station 4 gives 1, stations 5 and 10 give 1
        // + 2 = 3, and station 11 gives 2.
        const double z = i < 5 ? 1 : i > 10 ? 2 : 3;
        EXPECT_NEAR(points[i].z, z, 1e-9) << "station " << i;
    }
}

TEST_F(SumCurvesTest, AreaCurvesOverOneRangeAddTheirHeights) {
    DrawingEntity* first = Spline({{0, 0, 1}, {5, 0, 2}, {10, 0, 1}});
    DrawingEntity* second = Spline({{0, 0, 3}, {5, 0, 1}, {10, 0, 0.5}});
    CurveEntity* sum = nullptr;
    ASSERT_TRUE(SumCurves(3, first, second, &sum));
    const std::vector<Vec3> points = ThroughPoints(sum);
    ASSERT_EQ(points.size(), 3u);
    // The heights add up as 1 + 3, 2 + 1 and 1 + 0.5.
    const double z[3] = {4, 3, 1.5};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(points[i].x, 5.0 * double(i));
        EXPECT_EQ(points[i].y, 0);
        // An end station may be cut 0.001 inwards.
        EXPECT_NEAR(points[i].z, z[i], 0.01) << i;
    }
}

TEST_F(SumCurvesTest, MissingCurveOrNoStationsIsRefused) {
    DrawingEntity* line = Line(Vec3{0, 0, 1}, Vec3{10, 0, 1});
    CurveEntity* sum = nullptr;
    EXPECT_FALSE(SumCurves(0, line, line, &sum));
    EXPECT_FALSE(SumCurves(5, line, nullptr, &sum));
    EXPECT_EQ(sum, nullptr);
    // A station that neither curve reaches is left out at once unless it is an end station.
    Vec3 p;
    // The line ends at x = 10, so nothing is found at x = 20.
    EXPECT_FALSE(SumAtStation(-1, line, line, 20, p));
}

} // namespace
