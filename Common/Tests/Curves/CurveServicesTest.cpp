// The curve services on any curve: intersections bounded and extended, chains, joins and the
// simplification of a curve by the adaptive fit.
#include "Curves/CurveServices.h"

#include "CurveFixture.h"
#include "Curves/BSplineEntity.h"
#include "Curves/CircleEntity.h"
#include "Curves/CurveFit.h"
#include "Curves/CurveGeometry.h"
#include "Curves/LineEntity.h"
#include "Foundation/DynArray.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

double Distance(const Vec3& a, const Vec3& b) {
    return (a - b).Length();
}

// A zigzag polyline of n teeth between y = 0 and y = 1 along x.
std::unique_ptr<LineEntity> Zigzag(int teeth, double shift) {
    std::vector<Vec3> points;
    for (int i = 0; i <= teeth; ++i)
        points.push_back(Vec3{i + shift, double(i % 2), 0});
    return std::make_unique<LineEntity>(points.data(), int32_t(points.size()));
}

} // namespace

TEST(CurveServices, IntersectionsBoundedAndExtended) {
    CurveFixture fixture;
    Vec3 out[50];
    int count = -1;
    LineEntity a(Vec3{0, 0, 0}, Vec3{2, 2, 0}), b(Vec3{0, 2, 0}, Vec3{2, 0, 0});
    IntersectCurves(&a, &b, 0, out, &count);
    ASSERT_EQ(count, 1);
    EXPECT_NEAR(Distance(out[0], Vec3{1, 1, 0}), 0, 1e-9);

    LineEntity p(Vec3{0, 0, 0}, Vec3{1, 0, 0}), q(Vec3{0, 1, 0}, Vec3{1, 1, 0});
    for (int16_t extend : {0, 1}) {
        IntersectCurves(&p, &q, extend, out, &count);
        EXPECT_EQ(count, 0) << extend;
    }

    // Two zigzags crossing on every tooth: more than 49 hits are cut to 49.
    auto up = Zigzag(60, 0), down = Zigzag(60, 1);
    IntersectCurves(up.get(), down.get(), 0, out, &count);
    EXPECT_EQ(count, 49);

    CircleEntity circle(Vec3{5, 0, 0}, 1, Vec3{0, 0, 1});
    ASSERT_EQ(circle.Regenerate(), 1);
    LineEntity shortLine(Vec3{0, 0, 0}, Vec3{2, 0, 0});
    IntersectCurves(&shortLine, &circle, 0, out, &count);
    EXPECT_EQ(count, 0);
    IntersectCurves(&shortLine, &circle, 1, out, &count);
    ASSERT_EQ(count, 2);
    EXPECT_NEAR(std::min(out[0].x, out[1].x), 4, 1e-6);
    EXPECT_NEAR(std::max(out[0].x, out[1].x), 6, 1e-6);

    // A B-spline through the kernel.
    auto spline = std::make_unique<BSplineEntity>(
        std::vector<Vec3>{{0, -1, 0}, {1, -0.5, 0}, {2, 0.5, 0}, {3, 1, 0}}.data(), 4, uint8_t(1));
    ASSERT_EQ(spline->Regenerate(), 1);
    LineEntity axis(Vec3{-1, 0, 0}, Vec3{4, 0, 0});
    IntersectCurves(spline.get(), &axis, 0, out, &count);
    ASSERT_EQ(count, 1);
    EXPECT_NEAR(out[0].y, 0, 1e-6);
}

TEST(CurveServices, ShuffledSquareSidesChainInOrderUnreversed) {
    CurveFixture fixture;
    LineEntity bottom(Vec3{0, 0, 0}, Vec3{1, 0, 0}), right(Vec3{1, 0, 0}, Vec3{1, 1, 0}),
        top(Vec3{1, 1, 0}, Vec3{0, 1, 0}), left(Vec3{0, 1, 0}, Vec3{0, 0, 0});
    DynArray in, out;
    for (LineEntity* side : {&top, &bottom, &left, &right})
        in.Append(side);
    ASSERT_EQ(ChainCurves(&in, &out, 1, 0.0001, 0), 1);
    ASSERT_EQ(out.GetCount(), 4);
    const LineEntity* expected[4] = {&top, &left, &bottom, &right};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(out.At(i), expected[i]) << i;
    EXPECT_EQ(bottom.points[0].x, 0);
    EXPECT_EQ(top.points[0].x, 1);

    CircleEntity closed(Vec3{5, 5, 0}, 1, Vec3{0, 0, 1});
    ASSERT_EQ(closed.Regenerate(), 1);
    DynArray withCircle, chained;
    withCircle.Append(&closed);
    withCircle.Append(&bottom);
    ChainCurves(&withCircle, &chained, 0, 0.0001, 0);
    ASSERT_EQ(chained.GetCount(), 1);
    EXPECT_EQ(chained.At(0), &closed);

    // Orienting two segments that meet start to start turns the first round.
    LineEntity first(Vec3{0, 0, 0}, Vec3{-1, 0, 0}), second(Vec3{0, 0, 0}, Vec3{0, 1, 0});
    DynArray pair;
    pair.Append(&first);
    pair.Append(&second);
    OrientCurveChain(&pair, 0.0001);
    EXPECT_EQ(first.points[0].x, -1);
    EXPECT_EQ(second.points[0].x, 0);
}

TEST(CurveServices, JoinedArcsStayOnBoth) {
    CurveFixture fixture;
    CircleEntity a(Vec3{0, 0, 0}, Vec3{0, 0, 1}, Vec3{1, 0, 0}, 2, 0, 90);
    CircleEntity b(Vec3{0, 4, 0}, Vec3{0, 0, -1}, Vec3{1, 0, 0}, 2, 90, 180);
    ASSERT_EQ(a.Regenerate(), 1);
    ASSERT_EQ(b.Regenerate(), 1);
    Vec3 aEnd, bStart, d;
    a.Evaluate(1, 1, &aEnd, &d);
    b.Evaluate(1, 0, &bStart, &d);
    ASSERT_LT(Distance(aEnd, bStart), 1e-6);
    CurveEntity* joined = nullptr;
    ASSERT_EQ(JoinCurves(&a, &b, 0.001, &joined, 0), 1);
    ASSERT_NE(joined, nullptr);
    std::unique_ptr<CurveEntity, void (*)(CurveEntity*)> owned(joined,
                                                               [](CurveEntity* c) { c->DeleteThis(1); });
    for (int i = 0; i <= 20; ++i) {
        Vec3 p, onA, onB;
        joined->Evaluate(1, i / 20.0, &p, nullptr);
        a.ClosestPoint(0, p, &onA, nullptr, nullptr);
        b.ClosestPoint(0, p, &onB, nullptr, nullptr);
        EXPECT_LT(std::min(Distance(p, onA), Distance(p, onB)), 0.001) << i;
    }
    for (CircleEntity* arc : {&a, &b}) {
        for (int i = 0; i <= 10; ++i) {
            Vec3 p, near;
            arc->Evaluate(1, i / 10.0, &p, nullptr);
            joined->ClosestPoint(0, p, &near, nullptr, nullptr);
            EXPECT_LT(Distance(p, near), 0.001) << i;
        }
    }
}

TEST(CurveServices, SimplifiedCurvesStayWithinTheTolerance) {
    CurveFixture fixture;
    auto straight = std::make_unique<BSplineEntity>(
        std::vector<Vec3>{{0, 0, 0}, {1, 1, 0}, {2.5, 2.5, 0}, {3, 3, 0}, {4, 4, 0}}.data(), 5, uint8_t(3));
    ASSERT_EQ(straight->Regenerate(), 1);
    CurveEntity* simple = nullptr;
    ASSERT_EQ(SimplifyCurve(straight.get(), &simple, 1), 1);
    ASSERT_NE(simple, nullptr);
    EXPECT_EQ(simple->Kind(), 9);
    ASSERT_EQ(simple->pointCount, 2);
    EXPECT_LT(Distance(simple->points[0], Vec3{0, 0, 0}), 1e-9);
    EXPECT_LT(Distance(simple->points[1], Vec3{4, 4, 0}), 1e-9);
    simple->DeleteThis(1);

    auto wavy = std::make_unique<BSplineEntity>(
        std::vector<Vec3>{{0, 0, 0}, {1, 2, 0}, {2, -2, 0}, {3, 2, 0}, {4, 0, 1}}.data(), 5, uint8_t(3));
    ASSERT_EQ(wavy->Regenerate(), 1);
    ASSERT_EQ(SimplifyCurve(wavy.get(), &simple, 1), 1);
    ASSERT_NE(simple, nullptr);
    EXPECT_EQ(simple->Kind(), 17);
    for (int i = 0; i <= 40; ++i) {
        Vec3 p, near;
        wavy->Evaluate(1, i / 40.0, &p, nullptr);
        simple->ClosestPoint(0, p, &near, nullptr, nullptr);
        EXPECT_LT(Distance(p, near), 0.0011) << i;
    }
    simple->DeleteThis(1);
}

TEST(CurveServices, CurvePlanes) {
    CurveFixture fixture;
    LineEntity twoPoints(Vec3{0, 0, 0}, Vec3{1, 0, 0});
    Vec3 normal, origin;
    EXPECT_EQ(GetCurvePlane(&twoPoints, &normal, &origin), 2);
    EXPECT_EQ(normal.z, 1);
    auto tilted = std::make_unique<BSplineEntity>(
        std::vector<Vec3>{{0, 0, 0}, {1, 0, 1}, {2, 0, 0}, {3, 0, 1}}.data(), 4, uint8_t(1));
    ASSERT_EQ(tilted->Regenerate(), 1);
    EXPECT_EQ(GetCurvePlane(tilted.get(), &normal, &origin), 1);
    EXPECT_NEAR(std::fabs(normal.y), 1, 1e-9);
    EXPECT_EQ(IsCurvePlanar(tilted.get()), 1);
    EXPECT_EQ(IsCurveStraight(tilted.get()), 0);
}
