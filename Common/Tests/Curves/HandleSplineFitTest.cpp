// Curve to handle-spline fitting: a straight line's handles, a closed curve's five-sample start, and the
// tolerance the refinement keeps (0 standing for 0.005).
#include "Curves/HandleSplineFit.h"

#include "CurveFixture.h"
#include "Curves/BSplineEntity.h"
#include "Curves/CircleEntity.h"
#include "Curves/LineEntity.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

double Deviation(CurveEntity& curve, CurveEntity& fit) {
    double worst = 0;
    for (int k = 0; k <= 200; ++k) {
        Vec3 p, q;
        curve.Evaluate(1, k / 200.0, &p, nullptr);
        fit.ClosestPoint(0, p, &q, nullptr, nullptr);
        worst = std::max(worst, PointDistance(p, q));
    }
    return worst;
}

} // namespace

TEST(HandleSplineFit, StraightLineGetsHandlesAlongIt) {
    CurveFixture fixture;
    LineEntity line(Vec3{0, 0, 0}, Vec3{4, 0, 0});
    line.Regenerate();
    BSplineEntity* raw = nullptr;
    ASSERT_EQ(FitBSplineToCurve(&line, &raw, 0.001), 1);
    std::unique_ptr<BSplineEntity> fit(raw);
    EXPECT_EQ(fit->attributes.subtype, 4);
    ASSERT_EQ(fit->pointCount, 4);
    const Vec3 expected[4] = {{0, 0, 0}, {4, 0, 0}, {1.5625, 0, 0}, {5.5625, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(fit->points[i].x, expected[i].x, 1e-9) << i;
        EXPECT_NEAR(fit->points[i].y, 0, 1e-9) << i;
    }
    EXPECT_LT(Deviation(line, *fit), 1e-6);
}

TEST(HandleSplineFit, ClosedCurveStartsFromFiveSamplesAndKeepsTheTolerance) {
    CurveFixture fixture;
    CircleEntity circle(Vec3{1, 1, 0}, 2, Vec3{0, 0, 1});
    BSplineEntity* raw = nullptr;
    ASSERT_EQ(FitBSplineToCurve(&circle, &raw, 1e6), 1);
    std::unique_ptr<BSplineEntity> start(raw);
    EXPECT_EQ(start->pointCount, 10);

    for (double tolerance : {0.0, 0.0002}) {
        ASSERT_EQ(FitBSplineToCurve(&circle, &raw, tolerance), 1);
        std::unique_ptr<BSplineEntity> fit(raw);
        const int32_t anchors = fit->pointCount / 2;
        // Five quarter-circle segments already keep 0.005; 0.0002 needs more.
        EXPECT_EQ(anchors > 5, tolerance != 0) << anchors;
        // Each anchor lies on the circle, and no two share a place.
        for (int32_t i = 0; i < anchors; ++i) {
            EXPECT_NEAR(PointDistance(fit->points[i], Vec3{1, 1, 0}), 2, 1e-6);
            for (int32_t j = i + 1; j < anchors - 1; ++j)
                EXPECT_GT(PointDistance(fit->points[i], fit->points[j]), 1e-6) << i << " " << j;
        }
        // The refinement judges 99 points of the curve; between them the fit stays close too.
        EXPECT_LT(Deviation(circle, *fit), 2 * (tolerance == 0 ? 0.005 : tolerance)) << tolerance;
    }
}
