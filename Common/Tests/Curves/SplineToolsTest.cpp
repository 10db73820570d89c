// The spline methods' model steps: control vertices of the picks and the smooth close of a through-points
// B-spline.
#include "Curves/SplineTools.h"

#include "Curves/BSplineEntity.h"
#include "Curves/CurveFit.h"
#include "Foundation/Vec3.h"

#include "CurveFixture.h"

#include <gtest/gtest.h>

// Checks how picks become control vertices and how a through-points spline whose ends coincide
// gets matching end slopes. The first part works on plain arrays; the second makes a spline,
// closes it and then evaluates it at both ends.
TEST(SplineTools, ThreeControlPicksDoubleTheMiddleOne) {
    const Vec3 picks[4] = {{0, 0, 0}, {1, 2, 0}, {3, 0, 0}, {4, 4, 0}};
    Vec3 vertices[5];
    // Three picks P0, P1, P2 become the four vertices P0, P1, P1, P2; four picks are taken one for
    // one.
    ASSERT_EQ(ControlVerticesOf(picks, 3, vertices), 4);
    ExpectPoint(vertices[1], picks[1]);
    ExpectPoint(vertices[2], picks[1]);
    ExpectPoint(vertices[3], picks[2]);
    ASSERT_EQ(ControlVerticesOf(picks, 4, vertices), 4);
    ExpectPoint(vertices[2], picks[2]);
}

TEST(SplineTools, ClosingGivesEqualExplicitEndSlopes) {
    CurveFixture fixture;
    // The last point repeats the first, which is what the close needs; the open points further
    // down get 0 from it.
    const Vec3 closed[4] = {{0, 0, 0}, {2, 0, 0}, {1, 2, 0}, {0, 0, 0}};
    BSplineEntity* spline = nullptr;
    ASSERT_EQ(MakeBSplineThroughPoints(closed, 4, 1, &spline), 1);
    ASSERT_EQ(CloseThroughPointsSpline(spline), 1);
    const int32_t s = spline->slopeStart;
    ASSERT_EQ(s, 4);
    // The start slope is point s measured from the first anchor, the end slope point s + 1
    // measured from the last anchor, s - 1.
    ExpectPoint(spline->points[s + 1] - spline->points[s - 1], spline->points[s] - spline->points[0]);
    EXPECT_EQ(spline->slopeStatus[0], 1);
    EXPECT_EQ(spline->slopeStatus[1], 1);
    Vec3 p, startTangent, endTangent;
    ASSERT_TRUE(spline->Evaluate(1, 0, &p, &startTangent));
    ASSERT_TRUE(spline->Evaluate(1, 1, &p, &endTangent));
    // Unit vectors are compared, so only the directions at parameters 0 and 1 have to agree.
    EXPECT_NEAR(PointDistance(UnitVector(startTangent), UnitVector(endTangent)), 0, 1e-6);
    spline->DeleteThis(1);

    const Vec3 open[3] = {{0, 0, 0}, {2, 0, 0}, {1, 2, 0}};
    spline = nullptr;
    ASSERT_EQ(MakeBSplineThroughPoints(open, 3, 1, &spline), 1);
    EXPECT_EQ(CloseThroughPointsSpline(spline), 0);
    spline->DeleteThis(1);
}
