// The curve services on any curve: intersections bounded and extended, distances, chains, joins, the
// simplification of a curve by the adaptive fit and the conversion of kernel curves to NURB data.
#include "Curves/CurveServices.h"

#include "AcisGEI/AcisEdgeQueries.h"
#include "CurveFixture.h"
#include "Curves/ACurveEntity.h"
#include "Curves/BSplineEntity.h"
#include "Curves/CircleEntity.h"
#include "Curves/CurveFit.h"
#include "Curves/CurveGeometry.h"
#include "Curves/EllipseEntity.h"
#include "Curves/LineEntity.h"
#include "Curves/NurbDataClass.h"
#include "Curves/PointEntity.h"
#include "Curves/SplineEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/Memory.h"
#include "Views/ViewRecord.h"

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
    // A zigzag of n teeth has n + 1 vertices and n segments. With shift 1 the vertex at x = 1 lies
    // at y = 0, where the unshifted one is at y = 1, so the two run in opposite phase.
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
    // Parallel lines have no crossing at any length, so extending them must not change the count.
    for (int16_t extend : {0, 1}) {
        IntersectCurves(&p, &q, extend, out, &count);
        EXPECT_EQ(count, 0) << extend;
    }

    // Two zigzags crossing on every tooth: more than 49 hits are cut to 49.
    auto up = Zigzag(60, 0), down = Zigzag(60, 1);
    // The zigzags share x from 1 to 60, and each of these 59 unit steps holds one crossing at y =
    // 0.5. The cut to 49 keeps the result within the 50 places of out.
    IntersectCurves(up.get(), down.get(), 0, out, &count);
    EXPECT_EQ(count, 49);

    CircleEntity circle(Vec3{5, 0, 0}, 1, Vec3{0, 0, 1});
    ASSERT_EQ(circle.Regenerate(), 1);
    LineEntity shortLine(Vec3{0, 0, 0}, Vec3{2, 0, 0});
    IntersectCurves(&shortLine, &circle, 0, out, &count);
    EXPECT_EQ(count, 0);
    // Extended, the line runs on along x beyond its end at 2 and meets the circle at 5 - 1 = 4 and
    // 5 + 1 = 6. The checks take the smaller and the larger x because they do not rely on the
    // order of the hits.
    IntersectCurves(&shortLine, &circle, 1, out, &count);
    ASSERT_EQ(count, 2);
    EXPECT_NEAR(std::min(out[0].x, out[1].x), 4, 1e-6);
    EXPECT_NEAR(std::max(out[0].x, out[1].x), 6, 1e-6);

    // A B-spline through the kernel.
    auto spline = std::make_unique<BSplineEntity>(
        std::vector<Vec3>{{0, -1, 0}, {1, -0.5, 0}, {2, 0.5, 0}, {3, 1, 0}}.data(), 4, uint8_t(1));
    ASSERT_EQ(spline->Regenerate(), 1);
    LineEntity axis(Vec3{-1, 0, 0}, Vec3{4, 0, 0});
    // The spline's points rise steadily from y = -1 to y = 1, so it crosses the x axis once.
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
    // The chain begins with the first curve of the input list and goes on from end to start: top
    // ends at (0, 1) where left begins, left at (0, 0) where bottom begins, and bottom at (1, 0)
    // where right begins. The output holds the input entities themselves, not copies, hence the
    // comparison of pointers.
    const LineEntity* expected[4] = {&top, &left, &bottom, &right};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(out.At(i), expected[i]) << i;
    // The sides already run head to tail, so none may be turned: bottom still starts at x = 0 and
    // top at x = 1.
    EXPECT_EQ(bottom.points[0].x, 0);
    EXPECT_EQ(top.points[0].x, 1);

    CircleEntity closed(Vec3{5, 5, 0}, 1, Vec3{0, 0, 1});
    ASSERT_EQ(closed.Regenerate(), 1);
    DynArray withCircle, chained;
    withCircle.Append(&closed);
    withCircle.Append(&bottom);
    // A closed curve has no free end to go on from, so the chain that starts with the circle ends
    // with it and bottom is left out.
    ChainCurves(&withCircle, &chained, 0, 0.0001, 0);
    ASSERT_EQ(chained.GetCount(), 1);
    EXPECT_EQ(chained.At(0), &closed);

    // Orienting two segments that meet start to start turns the first round.
    LineEntity first(Vec3{0, 0, 0}, Vec3{-1, 0, 0}), second(Vec3{0, 0, 0}, Vec3{0, 1, 0});
    DynArray pair;
    pair.Append(&first);
    pair.Append(&second);
    OrientCurveChain(&pair, 0.0001);
    // Turned, the first segment runs from (-1, 0, 0) to the origin, where the second one starts;
    // the second keeps its direction.
    EXPECT_EQ(first.points[0].x, -1);
    EXPECT_EQ(second.points[0].x, 0);
}

TEST(CurveServices, JoinedArcsStayOnBoth) {
    CurveFixture fixture;
    CircleEntity a(Vec3{0, 0, 0}, Vec3{0, 0, 1}, Vec3{1, 0, 0}, 2, 0, 90);
    // The normal points down, so angles run clockwise seen from above: 90 degrees is (0, 2) and
    // 180 degrees is (-2, 4). The first arc runs from (2, 0) to (0, 2), so the two meet there and
    // form an S.
    CircleEntity b(Vec3{0, 4, 0}, Vec3{0, 0, -1}, Vec3{1, 0, 0}, 2, 90, 180);
    ASSERT_EQ(a.Regenerate(), 1);
    ASSERT_EQ(b.Regenerate(), 1);
    Vec3 aEnd, bStart, d;
    a.Evaluate(1, 1, &aEnd, &d);
    b.Evaluate(1, 0, &bStart, &d);
    // The joining needs ends that meet within its tolerance of 0.001; this makes sure that a
    // failure further down is not caused by the arcs themselves.
    ASSERT_LT(Distance(aEnd, bStart), 1e-6);
    CurveEntity* joined = nullptr;
    ASSERT_EQ(JoinCurves(&a, &b, 0.001, &joined, 0), 1);
    ASSERT_NE(joined, nullptr);
    // The joined curve is a new entity that the test must release through DeleteThis; the owner
    // does so on each way out of the test.
    std::unique_ptr<CurveEntity, void (*)(CurveEntity*)> owned(joined,
                                                               [](CurveEntity* c) { c->DeleteThis(1); });
    for (int i = 0; i <= 20; ++i) {
        Vec3 p, onA, onB;
        joined->Evaluate(1, i / 20.0, &p, nullptr);
        a.ClosestPoint(0, p, &onA, nullptr, nullptr);
        b.ClosestPoint(0, p, &onB, nullptr, nullptr);
        EXPECT_LT(std::min(Distance(p, onA), Distance(p, onB)), 0.001) << i;
    }
    // The loop above would also accept a result that covers just one arc. Measuring from the arcs
    // to the joined curve as well proves that both are there in full.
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
    // All five points lie on y = x, though unevenly spaced, so a line (kind 9) through the two
    // ends replaces the spline.
    ASSERT_EQ(SimplifyCurve(straight.get(), &simple, 1), 1);
    ASSERT_NE(simple, nullptr);
    EXPECT_EQ(simple->Kind(), 9);
    ASSERT_EQ(simple->pointCount, 2);
    EXPECT_LT(Distance(simple->points[0], Vec3{0, 0, 0}), 1e-9);
    EXPECT_LT(Distance(simple->points[1], Vec3{4, 4, 0}), 1e-9);
    // The caller owns the result, and the pointer is used again for the next curve, so this one
    // has to be released first.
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
        // The closest point is used, not the point at the same parameter, because the simplified
        // curve need not run through its parameters at the same pace as the original.
        simple->ClosestPoint(0, p, &near, nullptr, nullptr);
        EXPECT_LT(Distance(p, near), 0.0011) << i;
    }
    simple->DeleteThis(1);
}

TEST(CurveServices, CurvePlanes) {
    CurveFixture fixture;
    LineEntity twoPoints(Vec3{0, 0, 0}, Vec3{1, 0, 0});
    Vec3 normal, origin;
    // A straight segment lies in many planes, so the answer is 2 instead of the 1 given for a
    // curve with a plane of its own, and the normal is along z.
    EXPECT_EQ(GetCurvePlane(&twoPoints, &normal, &origin), 2);
    EXPECT_EQ(normal.z, 1);
    auto tilted = std::make_unique<BSplineEntity>(
        std::vector<Vec3>{{0, 0, 0}, {1, 0, 1}, {2, 0, 0}, {3, 0, 1}}.data(), 4, uint8_t(1));
    ASSERT_EQ(tilted->Regenerate(), 1);
    EXPECT_EQ(GetCurvePlane(tilted.get(), &normal, &origin), 1);
    // The points all have y = 0, so the plane is XZ. Its normal may point either way, hence the
    // absolute value.
    EXPECT_NEAR(std::fabs(normal.y), 1, 1e-9);
    EXPECT_EQ(IsCurvePlanar(tilted.get()), 1);
    EXPECT_EQ(IsCurveStraight(tilted.get()), 0);

    // A spline standing in the XZ plane answers its own plane, not the work plane's.
    SplineEntity upright;
    const std::vector<Vec3> through = {{0, 0, 0}, {1, 0, 1}, {2, 0, 0}};
    upright.SetThroughPoints(int32_t(through.size()), through.data(), nullptr);
    ASSERT_EQ(upright.Regenerate(), 1);
    EXPECT_EQ(GetCurvePlane(&upright, &normal, &origin), 1);
    EXPECT_NEAR(std::fabs(normal.y), 1, 1e-9);
    EXPECT_NEAR(normal.z, 0, 1e-9);

    // An ellipse whose reverse flag is set reports the negated normal.
    EllipseEntity ellipse;
    ellipse.reverseNormal = 1;
    // The ellipse is as its constructor leaves it, with only the flag set; without the flag the
    // normal would be +z.
    EXPECT_EQ(GetCurvePlane(&ellipse, &normal, &origin), 1);
    EXPECT_NEAR(normal.z, -1, 1e-12);
}

// Where a plane cuts a curve: the points found and their number, room for ten unless a negative count
// names less, and no point when the plane misses the curve.
TEST(CurveServices, PlanesSliceCurvesAtTheirCrossings) {
    CurveFixture fixture;
    CircleEntity circle(Vec3{0, 0, 0}, 2, Vec3{0, 0, 1});
    Vec3 points[10];
    int16_t count = 0;
    // The plane x = 1 cuts the circle of radius 2 where y squared is 4 - 1, so at plus and minus
    // the root of 3. Only the absolute value of y is checked, which leaves the order of the two
    // points open.
    ASSERT_EQ(SliceBodyWithPlane(&circle, Vec3{1, 0, 0}, Vec3{1, 0, 0}, points, &count), 1);
    ASSERT_EQ(count, 2);
    for (int i = 0; i < count; ++i) {
        EXPECT_NEAR(points[i].x, 1, 1e-6);
        EXPECT_NEAR(std::fabs(points[i].y), std::sqrt(3.0), 1e-6);
    }
    count = -1;
    ASSERT_EQ(SliceBodyWithPlane(&circle, Vec3{1, 0, 0}, Vec3{1, 0, 0}, points, &count), 1);
    EXPECT_EQ(count, 1) << "a count of -1 leaves room for one point";

    LineEntity line(Vec3{0, 0, 0}, Vec3{0, 0, 4});
    // The count goes in as well as out, so it is set again before each call; a value left from the
    // last call would be taken as input.
    count = 0;
    // The normal has length 2 and the plane's point lies away from the line, yet the cut must fall
    // at z = 3: neither may shift the result.
    ASSERT_EQ(SliceBodyWithPlane(&line, Vec3{5, 5, 3}, Vec3{0, 0, 2}, points, &count), 1);
    ASSERT_EQ(count, 1);
    EXPECT_NEAR(Distance(points[0], Vec3{0, 0, 3}), 0, 1e-6);
    count = 0;
    // The line ends at z = 4, below the plane, and a miss is reported by the result 0 as well as
    // by the count.
    EXPECT_EQ(SliceBodyWithPlane(&line, Vec3{0, 0, 5}, Vec3{0, 0, 1}, points, &count), 0);
    EXPECT_EQ(count, 0);

    // A zigzag crosses once per segment; a vertex in the plane, shared by two segments, is one crossing.
    const Vec3 corners[4] = {{0, 0, 0}, {1, 0, 1}, {2, 0, 0}, {3, 0, 1}};
    LineEntity zigzag(corners, 4);
    count = 0;
    ASSERT_EQ(SliceBodyWithPlane(&zigzag, Vec3{0, 0, 0.5}, Vec3{0, 0, 1}, points, &count), 1);
    // Each of the three segments passes z = 0.5 at its middle, which gives x = 0.5, 1.5 and 2.5 in
    // the order of the segments.
    ASSERT_EQ(count, 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(points[i].x, 0.5 + i, 1e-12);
    count = 0;
    // The plane z = 1 touches the vertex at x = 1, where two segments meet, and the end at x = 3.
    // Counting by segment would give 3.
    ASSERT_EQ(SliceBodyWithPlane(&zigzag, Vec3{0, 0, 1}, Vec3{0, 0, 1}, points, &count), 1);
    EXPECT_EQ(count, 2);
}
TEST(CurveServices, MinimumDistancesBetweenCurvesAndPoints) {
    CurveFixture fixture;
    LineEntity rising(Vec3{0, 0, 0}, Vec3{2, 2, 0}), falling(Vec3{0, 2, 0}, Vec3{2, 0, 0});
    LineEntity low(Vec3{0, 0, 0}, Vec3{1, 0, 0}), high(Vec3{0, 1, 0}, Vec3{1, 1, 0});
    LineEntity alongX(Vec3{0, 0, 0}, Vec3{2, 0, 0}), skew(Vec3{1, -1, 1}, Vec3{1, 1, 1});
    LineEntity above(Vec3{-1, 3, 0}, Vec3{1, 3, 0});
    CircleEntity circle(Vec3{0, 0, 0}, 1, Vec3{0, 0, 1});
    ASSERT_EQ(circle.Regenerate(), 1);
    PointEntity far(5, 0, 0), near(0, 0.5, 0);
    struct Case {
        const char* name;
        DrawingEntity* a;
        DrawingEntity* b;
        Vec3 p, q;
        double distance;
    };
    // The points expected follow fixed rules. Between a point and a curve, the point's own
    // position comes first whichever argument it is; between two points, the second argument's
    // comes first. Parallel lines are equally far apart all along, and the pair at their starts is
    // the one expected.
    const Case cases[] = {
        {"crossing lines meet", &rising, &falling, {1, 1, 0}, {1, 1, 0}, 0},
        {"parallel lines", &low, &high, {0, 0, 0}, {0, 1, 0}, 1},
        {"skew lines", &alongX, &skew, {1, 0, 0}, {1, 0, 1}, 1},
        {"line above a circle", &above, &circle, {0, 3, 0}, {0, 1, 0}, 2},
        {"point and circle", &far, &circle, {5, 0, 0}, {1, 0, 0}, 4},
        {"circle and point", &circle, &far, {5, 0, 0}, {1, 0, 0}, 4},
        {"two points: B's first", &far, &near, {0, 0.5, 0}, {5, 0, 0}, std::sqrt(25.25)},
    };
    for (const Case& c : cases) {
        // 9 is no coordinate of an expected result, so an output that was never written would fail
        // the check.
        Vec3 p{9, 9, 9}, q{9, 9, 9};
        double d = 0;
        MinimumCurveDistance(c.a, c.b, &p, &q, &d);
        EXPECT_NEAR(d, c.distance, 1e-6) << c.name;
        EXPECT_NEAR(Distance(p, c.p), 0, 1e-5) << c.name;
        EXPECT_NEAR(Distance(q, c.q), 0, 1e-5) << c.name;
    }
    Vec3 p{9, 9, 9}, q{9, 9, 9};
    double d = 0;
    // With no second curve the distance is -11, which no real distance can be, and both points are
    // set to the origin. The sum of their two lengths is 0 only if both are there.
    MinimumCurveDistance(&circle, nullptr, &p, &q, &d);
    EXPECT_EQ(d, -11.0);
    EXPECT_EQ(Distance(p, Vec3{0, 0, 0}) + Distance(q, Vec3{0, 0, 0}), 0);
}

TEST(CurveServices, KernelCurvesBecomeNurbCurvesOfTheirOwnData) {
    CurveFixture fixture;
    ACurveEntity helix;
    helix.attributes.subtype = 10;
    helix.s1 = 1;
    helix.r[0] = 2; // pitch
    helix.r[1] = 4; // diameter
    helix.r[3] = 10;
    const Vec3 axis[2] = {{0, 0, 0}, {0, 0, 10}};
    helix.SetPoints(axis, 2);
    ASSERT_EQ(helix.Regenerate(), 1);
    // Sampled now because the conversion changes the helix in place, and the old shape would be
    // gone afterwards.
    std::vector<Vec3> before;
    for (int i = 0; i <= 10; ++i) {
        Vec3 p;
        ASSERT_EQ(helix.Evaluate(1, i / 10.0, &p, nullptr), 1);
        before.push_back(p);
    }
    LineEntity line(Vec3{0, 0, 0}, Vec3{1, 0, 0});
    DynArray list;
    list.Append(&line);
    list.Append(&helix);
    // The line cannot be converted, as the single call further down shows, but it does not make
    // the conversion of the list fail.
    EXPECT_EQ(ConvertListToNurbCurves(&list), 1);
    EXPECT_EQ(helix.attributes.subtype, 20);
    ASSERT_NE(helix.nurbData, nullptr);
    ASSERT_GT(helix.nurbData->controlPointCount, 2);
    ASSERT_EQ(helix.pointCount, helix.nurbData->controlPointCount);
    // A converted curve keeps its control points twice, in points and in nurbData, and the two
    // must agree exactly.
    for (int i = 0; i < helix.pointCount; ++i)
        EXPECT_EQ(Distance(helix.points[i], helix.nurbData->controlPoints[i]), 0) << i;
    // Builds the curve again from the converted data. The samples are compared at equal
    // parameters, so the conversion must keep the pace along the curve as well as its shape.
    ASSERT_EQ(helix.Regenerate(), 1);
    for (int i = 0; i <= 10; ++i) {
        Vec3 p;
        ASSERT_EQ(helix.Evaluate(1, i / 10.0, &p, nullptr), 1);
        EXPECT_LT(Distance(p, before[size_t(i)]), 1e-6) << i;
    }
    // Converting a curve that is already a NURB curve succeeds again, while a line is refused and
    // stays kind 9.
    EXPECT_EQ(ConvertToNurbCurve(&helix), 1);
    EXPECT_EQ(ConvertToNurbCurve(&line), 0);
    EXPECT_EQ(line.Kind(), 9);

    // Without a kernel curve there is no data: the curve stays as it was.
    ACurveEntity empty;
    EXPECT_EQ(ConvertToNurbCurve(&empty), 0);
    EXPECT_EQ(empty.attributes.subtype, 0);
    EXPECT_EQ(empty.nurbData, nullptr);
}

TEST(CurveServices, OverlapsAndCoplanarity) {
    CurveFixture fixture;
    LineEntity first(Vec3{0, 0, 0}, Vec3{2, 0, 0}), overlapping(Vec3{1, 0, 0}, Vec3{3, 0, 0});
    LineEntity crossing(Vec3{1.1, -1, 0}, Vec3{1.1, 1.5, 0}), following(Vec3{2, 0, 0}, Vec3{3, 1, 0});
    LineEntity lifted(Vec3{0, 1, 0}, Vec3{2, 1, 1});
    CircleEntity circle(Vec3{5, 5, 0}, 1, Vec3{0, 0, 1});
    ASSERT_EQ(circle.Regenerate(), 1);
    ACurveEntity helix;
    helix.attributes.subtype = 10;
    helix.s1 = 1;
    helix.r[0] = 2;
    helix.r[1] = 4;
    helix.r[3] = 10;
    const Vec3 axis[2] = {{0, 0, 0}, {0, 0, 10}};
    helix.SetPoints(axis, 2);
    ASSERT_EQ(helix.Regenerate(), 1);
    struct Case {
        const char* name;
        std::vector<DrawingEntity*> curves;
        int16_t overlapping, coplanar;
    };
    // The first two lines share x from 1 to 2, which is an overlap; one common point, whether a
    // crossing or a shared end, is not. The lifted line rises to z = 1 and so leaves the plane z =
    // 0 that holds the other lines and the circle.
    const Case cases[] = {
        {"one runs along the other", {&first, &overlapping}, 1, 1},
        {"crossing", {&first, &crossing}, 0, 1},
        {"end to end", {&first, &following, &circle}, 0, 1},
        {"out of the plane", {&first, &following, &lifted}, 0, 0},
        {"helix", {&circle, &helix}, 0, 0},
    };
    for (const Case& c : cases) {
        DynArray list;
        for (DrawingEntity* curve : c.curves)
            list.Append(curve);
        // Both checks use the same list one after the other, so the first must leave the list and
        // its curves fit for the second.
        EXPECT_EQ(FindOverlappingCurves(&list, 0), c.overlapping) << c.name;
        EXPECT_EQ(CheckCurvesCoplanar(&list, 0), c.coplanar) << c.name;
    }
    // Highlighting draws with a doubled line-type scale and leaves the curve's own.
    overlapping.attributes.lineAttributes.SetLineTypeScale(1.5);
    DynArray pair;
    pair.Append(&first);
    pair.Append(&overlapping);
    EXPECT_EQ(FindOverlappingCurves(&pair, 1), 1);
    EXPECT_EQ(overlapping.attributes.lineAttributes.GetLineTypeScale(), 1.5);
}

TEST(CurveServices, ProjectionsKeepIdsAndLieInThePlane) {
    CurveFixture fixture;
    LineEntity high(Vec3{0, 0, 2}, Vec3{1, 1, 3});
    high.edgeId = 7;
    high.attributes.layer = 3;
    PointEntity point(2, 2, -1);
    DynArray list, out;
    list.Append(&high);
    list.Append(&point);
    // The projection runs along the plane's normal, so x and y stay and z becomes 1, for the line
    // above the plane and for the point below it.
    ASSERT_EQ(ProjectCurvesOntoPlane(&list, &out, Vec3{0, 0, 1}, Vec3{0, 0, 1}, 0), 1);
    ASSERT_EQ(out.GetCount(), 2);
    // The projections are new entities in the order of the input list, and the edge id and the
    // layer go over to them.
    auto* line = static_cast<CurveEntity*>(out.At(0));
    auto* projectedPoint = static_cast<CurveEntity*>(out.At(1));
    EXPECT_EQ(line->edgeId, 7);
    EXPECT_EQ(line->attributes.layer, 3);
    ASSERT_EQ(line->pointCount, 2);
    EXPECT_LT(Distance(line->points[0], Vec3{0, 0, 1}), 1e-9);
    EXPECT_LT(Distance(line->points[1], Vec3{1, 1, 1}), 1e-9);
    EXPECT_EQ(projectedPoint->Kind(), 8);
    EXPECT_LT(Distance(projectedPoint->points[0], Vec3{2, 2, 1}), 1e-9);
    // The output list does not own its entities, so each one is released here.
    for (int i = 0; i < out.GetCount(); ++i)
        static_cast<DrawingEntity*>(out.At(i))->DeleteThis(1);

    int32_t count = 0;
    Vec3* wire = nullptr;
    EXPECT_EQ(GetCurveWirePoints(&high, &count, &wire), 2);
    ASSERT_NE(wire, nullptr);
    EXPECT_LT(Distance(wire[1], Vec3{1, 1, 3}), 1e-9);
    // The wire points come in a block that the caller must give back with FreeBlock, not with
    // delete.
    FreeBlock(wire);

    // Onto the current view's plane and fitted: a curve in that plane close to the projection.
    ViewRecord view;
    // The camera looks straight down z at the origin, so the view's plane is z = 0 and projecting
    // a point just drops its z, which is how the expected points are made below.
    view.SetCamera(Vec3{0, 0, 10}, Vec3{0, 0, 0}, Vec3{0, 1, 0});
    ViewRecord* previous = gCurrentView;
    gCurrentView = &view;
    auto spline = std::make_unique<BSplineEntity>(
        std::vector<Vec3>{{0, 0, 0}, {1, 1, 1}, {2, 0, 2}, {3, 1, 1}}.data(), 4, uint8_t(1));
    ASSERT_EQ(spline->Regenerate(), 1);
    CurveEntity* fitted = ProjectCurveToViewAndFit(spline.get(), 0.001);
    // Put back before the check that follows, because a failing ASSERT leaves the test at once and
    // view is a local.
    gCurrentView = previous;
    ASSERT_NE(fitted, nullptr);
    for (int i = 0; i <= 20; ++i) {
        Vec3 p, onFit;
        spline->Evaluate(1, i / 20.0, &p, nullptr);
        const Vec3 flat{p.x, p.y, 0};
        fitted->ClosestPoint(0, flat, &onFit, nullptr, nullptr);
        // The bound is ten times the tolerance given to the fit, whereas the height above the
        // plane is held much tighter.
        EXPECT_LT(Distance(flat, onFit), 0.01) << i;
        EXPECT_NEAR(onFit.z, 0, 1e-6) << i;
    }
    fitted->DeleteThis(1);
}

TEST(CurveServices, DirectionsMatchedAndCurvesTrimmed) {
    CurveFixture fixture;
    LineEntity a(Vec3{0, 0, 0}, Vec3{10, 0, 0});
    struct Case {
        const char* name;
        Vec3 from, to;
        int16_t dontFlip, result;
        double startXAfter;
    };
    const Case cases[] = {
        {"same way", {0, 1, 0}, {10, 1, 0}, 0, 0, 0},
        {"against, turned round", {10, 1, 0}, {0, 1, 0}, 0, 1, 0},
        {"against, left as it is", {10, 1, 0}, {0, 1, 0}, 1, 1, 10},
        {"against, longer", {10, 1, 0}, {-5, 1, 0}, 0, 1, -5},
    };
    // The result tells whether b ran against a, even when dontFlip leaves it that way. Whether it
    // was turned shows in its start: the line from 10 to -5 starts at -5 afterwards.
    for (const Case& c : cases) {
        LineEntity b(c.from, c.to);
        EXPECT_EQ(MatchCurveDirection(&a, &b, c.dontFlip), c.result) << c.name;
        EXPECT_NEAR(b.points[0].x, c.startXAfter, 1e-9) << c.name;
    }

    LineEntity cutter(Vec3{4, -1, 0}, Vec3{4, 1, 0}), apart(Vec3{20, -1, 0}, Vec3{20, 1, 0});
    DynArray pieces;
    // The cutter crosses at x = 4, which leaves the pieces 0 to 4 and 4 to 10. Their order and
    // direction are left open: each piece gives its smaller and larger x, and the four values are
    // sorted before the check.
    ASSERT_EQ(TrimCurveAgainst(&a, &cutter, &pieces), 1);
    ASSERT_EQ(pieces.GetCount(), 2);
    std::vector<double> ends;
    for (int i = 0; i < 2; ++i) {
        auto* piece = static_cast<CurveEntity*>(pieces.At(i));
        Vec3 s, e;
        piece->Evaluate(1, 0, &s, nullptr);
        piece->Evaluate(1, 1, &e, nullptr);
        ends.push_back(std::min(s.x, e.x));
        ends.push_back(std::max(s.x, e.x));
        piece->DeleteThis(1);
    }
    std::sort(ends.begin(), ends.end());
    EXPECT_NEAR(ends[0], 0, 1e-6);
    EXPECT_NEAR(ends[1], 4, 1e-6);
    EXPECT_NEAR(ends[2], 4, 1e-6);
    EXPECT_NEAR(ends[3], 10, 1e-6);
    DynArray none;
    // The other cutter stands at x = 20, beyond the end of the line at 10, so nothing is trimmed.
    // The loop releases whatever the list may still have received.
    EXPECT_EQ(TrimCurveAgainst(&a, &apart, &none), 0);
    for (int i = 0; i < none.GetCount(); ++i)
        static_cast<DrawingEntity*>(none.At(i))->DeleteThis(1);
}

namespace {

// The most any control point moved between the two lists.
double LargestMove(const std::vector<Vec3>& before, const CurveEntity& after) {
    // The curve must have at least as many points as the list, so callers check pointCount first.
    double most = 0;
    for (size_t i = 0; i < before.size(); ++i)
        most = std::max(most, Distance(before[i], after.points[i]));
    return most;
}

} // namespace

TEST(CurveServices, UntanglingHoldsEachControlPointToTheLimit) {
    CurveFixture fixture;
    const std::vector<Vec3> zigzag = {{0, 0, 0},  {1, 2, 0}, {2, -2, 0}, {3, 2, 0},
                                      {4, -2, 0}, {5, 2, 0}, {6, 0, 0}};
    const std::vector<Vec3> arch = {{0, 0, 0}, {1, 1, 0}, {2, 1.4, 0}, {3, 1, 0}, {4, 0, 0}};
    struct Case {
        const char* name;
        // A reference, so the vectors must outlive the table of cases; they also stay unchanged
        // and serve as the state before the move.
        const std::vector<Vec3>& control;
        double limit;
        int16_t result;
    };
    const Case cases[] = {
        {"zigzag, small limit", zigzag, 0.05, 1},
        {"zigzag, larger limit", zigzag, 0.5, 1},
        {"arch: nothing crosses", arch, 0.5, 0},
    };
    for (const Case& c : cases) {
        // A new spline for each case, because untangling moves the control points in place and the
        // next case needs the original ones.
        BSplineEntity spline(c.control.data(), int32_t(c.control.size()), 3);
        ASSERT_EQ(spline.Regenerate(), 1) << c.name;
        EXPECT_EQ(UntangleControlPolygon(&spline, c.limit), c.result) << c.name;
        ASSERT_EQ(spline.pointCount, int32_t(c.control.size())) << c.name;
        // The limit applies to each control point by itself, not to the sum of the moves; the
        // small addition allows for rounding.
        EXPECT_LE(LargestMove(c.control, spline), c.limit + 1e-9) << c.name;
        if (c.result)
            EXPECT_GT(LargestMove(c.control, spline), 0) << c.name;
        else
            EXPECT_EQ(LargestMove(c.control, spline), 0) << c.name;
        EXPECT_EQ(spline.attributes.spareByte, 0) << c.name;
    }

    // More control points than a thousand: a kink near the end is smoothed like any other.
    std::vector<Vec3> many;
    for (int i = 0; i < 1010; ++i)
        many.push_back(Vec3{double(i), 0.001 * i, 0});
    // On a nearly straight row with a spacing of 1, these neighbours swing to about y = 4 and y =
    // -2, the only place with something to smooth.
    many[1003].y += 3;
    many[1004].y -= 3;
    BSplineEntity longSpline(many.data(), int32_t(many.size()), 3);
    ASSERT_EQ(longSpline.Regenerate(), 1);
    EXPECT_EQ(UntangleControlPolygon(&longSpline, 2), 1);
    ASSERT_EQ(longSpline.pointCount, 1010);
    EXPECT_LE(LargestMove(many, longSpline), 2 + 1e-9);
    // The point at index 1004 must really have moved, which shows that the work does not stop at
    // the thousandth point.
    EXPECT_GT(Distance(longSpline.points[1004], many[1004]), 0.1);

    // A NURB curve's own data follows its points; a curve without a control polygon has nothing to do.
    BSplineEntity source(zigzag.data(), int32_t(zigzag.size()), 3);
    ASSERT_EQ(source.Regenerate(), 1);
    NurbDataClass data;
    ASSERT_EQ(AcisEdgeToNurbData(&source, &data, 0), 1);
    ACurveEntity nurb(data);
    ASSERT_EQ(nurb.EnsureNurbData(), 1);
    ASSERT_EQ(nurb.Regenerate(), 1);
    // A copy, because the untangling overwrites the curve's own points.
    const std::vector<Vec3> before(nurb.points, nurb.points + nurb.pointCount);
    EXPECT_EQ(UntangleControlPolygon(&nurb, 0.2), 1);
    EXPECT_LE(LargestMove(before, nurb), 0.2 + 1e-9);
    // The points and the NURB data are two copies of the same control polygon; moving only one
    // would leave the curve at odds with itself.
    for (int i = 0; i < nurb.pointCount; ++i)
        EXPECT_EQ(Distance(nurb.points[i], nurb.nurbData->controlPoints[i]), 0) << i;
    // The same points as in source but with 1 as the last argument: this spline has no control
    // polygon, so the result is 0 although the points zigzag.
    BSplineEntity through(zigzag.data(), int32_t(zigzag.size()), 1);
    ASSERT_EQ(through.Regenerate(), 1);
    EXPECT_EQ(UntangleControlPolygon(&through, 0.5), 0);
}
