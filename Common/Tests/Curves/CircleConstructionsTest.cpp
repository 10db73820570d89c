// Circles made from points and kernel arcs, and the intersections of circles with circles, segments and
// lines, tangent and disjoint cases included.
#include "Curves/CircleConstructions.h"

#include "CurveFixture.h"
#include "Curves/CircleEntity.h"
#include "Curves/CurveServices.h"
#include "Curves/LineEntity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

std::unique_ptr<CircleEntity> Unit(Vec3 centre, Vec3 normal = {0, 0, 1}, double radius = 1) {
    return std::make_unique<CircleEntity>(centre, radius, normal);
}

// An arc of the given radius about the centre in the x-y plane, from startAngle to endAngle degrees.
std::unique_ptr<CircleEntity> Arc(Vec3 centre, double radius, double startAngle, double endAngle) {
    return std::make_unique<CircleEntity>(centre, Vec3{0, 0, 1}, Vec3{1, 0, 0}, radius, startAngle, endAngle);
}

} // namespace

TEST(CircleConstructions, CircleCircleTable) {
    CurveFixture fixture;
    const double h = std::sqrt(0.75);
    struct Case {
        const char* name;
        std::unique_ptr<CircleEntity> a, b;
        int16_t result, count;
        Vec3 first;
    };
    Case cases[] = {
        {"tangent outside", Unit({0, 0, 0}), Unit({2, 0, 0}), 1, 1, {1, 0, 0}},
        {"tangent inside", Unit({0, 0, 0}, {0, 0, 1}, 2), Unit({1, 0, 0}), 1, 1, {2, 0, 0}},
        {"crossing", Unit({0, 0, 0}), Unit({1, 0, 0}), 1, 2, {0.5, h, 0}},
        {"arc keeps the other point", Arc({0, 0, 0}, 1, 180, 360), Unit({1, 0, 0}), 1, 1, {0.5, -h, 0}},
        {"apart", Unit({0, 0, 0}), Unit({3, 0, 0}), 0, 0, {}},
        {"nested", Unit({0, 0, 0}, {0, 0, 1}, 3), Unit({0.5, 0, 0}), 0, 0, {}},
        {"concentric", Unit({0, 0, 0}), Unit({0, 0, 0}, {0, 0, 1}, 2), 0, 0, {}},
        {"perpendicular planes", Unit({0, 0, 0}), Unit({0.5, 0, 0}, {1, 0, 0}), -1, 0, {}},
        {"parallel planes, opposite normals", Unit({0, 0, 0}), Unit({2, 0, 0}, {0, 0, -1}), 1, 1, {1, 0, 0}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        int16_t count = -1;
        Vec3 out[2];
        EXPECT_EQ(IntersectCircleCircle(c.a.get(), c.b.get(), &count, out), c.result);
        EXPECT_EQ(count, c.count);
        if (c.count > 0)
            ExpectPoint(out[0], c.first, 1e-6);
    }
}

TEST(CircleConstructions, CircleSegmentTable) {
    CurveFixture fixture;
    const double x = std::sqrt(0.75);
    struct Case {
        const char* name;
        Vec3 from, to;
        int16_t extend, result, count;
        Vec3 first;
    };
    const Case cases[] = {
        {"through", {-2, 0.5, 0}, {2, 0.5, 0}, 0, 1, 2, {-x, 0.5, 0}},
        {"from inside", {0.5, 0.5, 0}, {2, 0.5, 0}, 0, 1, 1, {x, 0.5, 0}},
        {"tangent", {-2, 1, 0}, {2, 1, 0}, 0, 1, 1, {0, 1, 0}},
        {"vertical", {0.5, -2, 0}, {0.5, 2, 0}, 0, 1, 2, {0.5, x, 0}},
        {"short of the circle", {2, 0, 0}, {3, 0, 0}, 0, 0, 0, {}},
        {"missing", {-2, 2, 0}, {2, 2, 0}, 0, 0, 0, {}},
        {"missing, extended", {-2, 2, 0}, {2, 2, 0}, 1, 1, 2, {0, 2, 0}},
        {"degenerate", {0.5, 0.5, 0}, {0.5, 0.5, 0}, 0, 0, 0, {}},
    };
    auto circle = Unit({0, 0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec3 segment[2] = {c.from, c.to};
        int16_t count = -1;
        Vec3 out[2];
        EXPECT_EQ(IntersectCircleSegment(circle.get(), segment, c.extend, &count, out), c.result);
        EXPECT_EQ(count, c.count);
        if (c.count > 0)
            ExpectPoint(out[0], c.first, 1e-6);
    }
    // Of an arc only the points on the arc count, moved to the front.
    auto upper = Arc({0, 0, 0}, 1, 0, 180);
    const Vec3 vertical[2] = {{0.5, -2, 0}, {0.5, 2, 0}};
    int16_t count = 0;
    Vec3 out[2];
    EXPECT_EQ(IntersectCircleSegment(upper.get(), vertical, 0, &count, out), 1);
    ASSERT_EQ(count, 1);
    ExpectPoint(out[0], {0.5, x, 0}, 1e-6);
}

TEST(CircleConstructions, LinesAndCurveIntersections) {
    CurveFixture fixture;
    auto circle = Unit({0, 0, 0});
    // Segment pairs: (0-1) crosses twice, (2-3) misses.
    const Vec3 pairs[4] = {{-2, 0, 0}, {2, 0, 0}, {-2, 3, 0}, {2, 3, 0}};
    LineEntity line(pairs, 4);
    line.attributes.subtype = kLineSegmentPairs;
    int16_t count = 1;
    Vec3 out[8] = {{9, 9, 9}};
    EXPECT_EQ(IntersectCircleLine(circle.get(), &line, 0, &count, out), 1);
    ASSERT_EQ(count, 3);
    ExpectPoint(out[0], {9, 9, 9});
    ExpectPoint(out[1], {-1, 0, 0}, 1e-6);

    Vec3 points[50];
    int n = 0;
    IntersectCurves(circle.get(), &line, points, &n);
    EXPECT_EQ(n, 2);
    auto other = Unit({1, 0, 0});
    IntersectCurves(circle.get(), other.get(), points, &n);
    EXPECT_EQ(n, 2);
}

TEST(CircleConstructions, ThroughPointsAndFromKernelArcs) {
    CurveFixture fixture;
    const Vec3 three[3] = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}};
    std::unique_ptr<CircleEntity> arc(MakeCircleThroughPoints(three, 2, nullptr, nullptr));
    ASSERT_TRUE(arc);
    EXPECT_EQ(arc->attributes.subtype, kArcThreePointsAlt);
    ExpectPoint(arc->GetCenter(), {1, 0, 0});
    EXPECT_NEAR(arc->GetSweepAngle(), 180, 1e-9);

    const Vec3 collinear[3] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    CircleEntity target(Vec3{5, 5, 5}, 3, Vec3{0, 0, 1});
    EXPECT_EQ(MakeCircleThroughPoints(collinear, 1, &target, nullptr), nullptr);
    EXPECT_EQ(target.GetRadius(), 3);

    // A normal not perpendicular to the X axis keeps only its perpendicular part.
    const Vec3 ends[2] = {{0, 0, 0}, {2, 0, 0}};
    const Vec3 normal{1, 0, 1}, xAxis{2, 0, 0};
    std::unique_ptr<CircleEntity> kernelArc(MakeCircleEntity(ends, &normal, &xAxis, 90, 3));
    ASSERT_TRUE(kernelArc);
    EXPECT_EQ(kernelArc->attributes.subtype, kArcCentreStartSweep);
    ExpectPoint(kernelArc->GetNormal(), {0, 0, 1});
    EXPECT_EQ(kernelArc->GetRadius(), 2);
    EXPECT_EQ(kernelArc->GetEndAngle(), 90);
    // A sweep of (almost) nothing keeps the full circle.
    std::unique_ptr<CircleEntity> full(MakeCircleEntity(ends, &normal, &xAxis, 0.00001, 3));
    EXPECT_EQ(full->GetSweepAngle(), 360);
}

namespace {

// A curve that evaluates to part of a circle of radius 2 about the origin, opened into a spiral by
// `bend` per radian.
class RoundCurve : public CurveEntity {
public:
    RoundCurve(double sweepDegrees, double bend) : sweep_(sweepDegrees), bend_(bend) {}
    int16_t Evaluate(int16_t, double t, Vec3* point, Vec3*) override {
        const double a = t * sweep_ * 3.14159265358979323846 / 180;
        const double r = 2 + bend_ * a;
        *point = Vec3{r * std::cos(a), r * std::sin(a), 0};
        return 1;
    }

private:
    double sweep_, bend_;
};

} // namespace

TEST(CircleConstructions, ArcsFittedToCircularCurves) {
    CurveFixture fixture;
    RoundCurve quarter(90, 0);
    std::unique_ptr<CircleEntity> arc(FitArcToCurve(&quarter, 0.001));
    ASSERT_TRUE(arc);
    EXPECT_EQ(arc->attributes.subtype, kArcThreePointsAlt);
    ExpectPoint(arc->GetCenter(), {0, 0, 0}, 1e-9);
    EXPECT_NEAR(arc->GetSweepAngle(), 90, 1e-9);
    ExpectPoint(arc->points[2], {0, 2, 0}, 1e-9);

    RoundCurve closed(360, 0);
    std::unique_ptr<CircleEntity> circle(FitArcToCurve(&closed, 0.001));
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle->attributes.subtype, kCircleCentrePoint);
    EXPECT_NEAR(circle->GetRadius(), 2, 1e-9);

    RoundCurve bent(90, 0.05);
    EXPECT_EQ(FitArcToCurve(&bent, 0.001), nullptr);
}
