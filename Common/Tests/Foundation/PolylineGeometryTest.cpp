// Polyline thinning, segment chaining, face slicing, nearest points on float polylines and the linear
// solver.
#include "Foundation/PolylineGeometry.h"
#include "GeometryTestSupport.h"

#include "Curves/LineEntity.h"
#include "Foundation/Memory.h"
#include "Foundation/Vec3.h"
#include "Platform/SysGL.h"

#include <gtest/gtest.h>

#include <vector>

TEST(PolylineGeometry, SimplifyKeepsWithinTolerance) {
    struct Case {
        const char* what;
        std::vector<Vec3> points;
        double tolerance;
        int left;
    } cases[] = {
        {"slight bend, loose", {{0, 0, 0}, {1, 0.001, 0}, {2, 0, 0}}, 0.01, 2},
        {"slight bend, tight", {{0, 0, 0}, {1, 0.001, 0}, {2, 0, 0}}, 0.0001, 3},
        {"straight, zero tolerance", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 0, 2},
        {"corner kept", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, 0.01, 3},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        int left = -1;
        EXPECT_EQ(SimplifyPolyline(c.tolerance, c.points.data(), static_cast<int>(c.points.size()), &left),
                  1);
        EXPECT_EQ(left, c.left);
        // The points are thinned in place and the vector keeps its size, so the chain's last point
        // is at left - 1 while back() reads the last slot of the input.
        ExpectPoint(c.points[left - 1], c.points.back().x, c.points.back().y, 0);
    }
}

TEST(PolylineGeometry, ChainSegmentsClosedAndOpen) {
    // Four sides of a square as point pairs, the last two against the running direction and with
    // gaps of 0.003 and 0.004 at two corners, which the chaining has to bridge. The closed chain
    // repeats its first point, hence 5.
    const Vec3 segments[] = {{0, 0, 0}, {1, 0, 0},     {1, 0.003, 0}, {1, 1, 0},
                             {0, 1, 0}, {1, 1.004, 0}, {0, 0, 0},     {0, 1, 0}};
    Vec3* chain = nullptr;
    int count = 0;
    ASSERT_EQ(ChainSegments(segments, 8, &chain, &count), 1);
    ASSERT_EQ(count, 5);
    const double closed[][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
    for (int i = 0; i < 5; ++i)
        ExpectPoint(chain[i], closed[i][0], closed[i][1], 0);
    // The chain is the caller's to free, and that has to happen before the pointer takes the next
    // one.
    FreeBlock(chain);

    // The count is in points: 6 are the first three sides, which leave the square open with four
    // corners.
    ASSERT_EQ(ChainSegments(segments, 6, &chain, &count), 1);
    ASSERT_EQ(count, 4);
    for (int i = 0; i < 4; ++i)
        ExpectPoint(chain[i], closed[i][0], closed[i][1], 0);
    FreeBlock(chain);
}

TEST(PolylineGeometry, OrderSegmentsFlipsIntoChainOrder) {
    // From the free end (1, 0) the third pair is the nearest, by its second end, so it is turned
    // round and moved to second place.
    Vec3 segments[] = {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 1, 0}, {2, 1, 0}, {1, 0, 0}};
    EXPECT_EQ(OrderSegmentsByNearestEnd(segments, 6), 1);
    // The segment that was in second place takes the winner's slot, reversed as well.
    const double expected[][2] = {{0, 0}, {1, 0}, {1, 0}, {2, 1}, {3, 1}, {2, 1}};
    for (int i = 0; i < 6; ++i)
        ExpectPoint(segments[i], expected[i][0], expected[i][1], 0);
}

TEST(PolylineGeometry, SliceTriangleThroughAVertex) {
    const Vec3f vertices[] = {{0, 0, 0}, {1, -1, 0}, {1, 1, 0}};
    GLFacet face{};
    face.vertex[0] = 0, face.vertex[1] = 1, face.vertex[2] = 2, face.vertex[3] = -1;
    Vec3* segments = nullptr;
    int count = -1;
    // The plane y = 0 passes through vertex 0 and crosses the opposite edge at (1, 0, 0).
    SliceFacesByPlane(&face, vertices, 1, Vec3{0, 0, 0}, Vec3{0, 1, 0}, &segments, &count);
    ASSERT_NE(segments, nullptr);
    // Two points make one segment. Vertex 0 belongs to two edges but must appear once.
    ASSERT_EQ(count, 2);
    ExpectPoint(segments[0], 0, 0, 0);
    ExpectPoint(segments[1], 1, 0, 0);
    FreeBlock(segments);
}

TEST(PolylineGeometry, NearestPointOnFloatPolylineExtrapolatesBeforeStart) {
    const Vec3f points[] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}};
    Vec3 out, direction;
    double t = 0;
    ASSERT_EQ(NearestPointOnFloatPolyline(points, 3, Vec3{-1, 0.5, 0}, &out, &direction, &t), 1);
    // Before the start, t is measured on the first segment alone: 1 back over its length of 2 is
    // -0.5. Inside the polyline it is a share of the whole length.
    EXPECT_NEAR(t, -0.5, 1e-9);
    ExpectPoint(out, -1, 0, 0);
    ExpectPoint(direction, 1, 0, 0);

    // Inside: arc length 3 of 4.
    ASSERT_EQ(NearestPointOnFloatPolyline(points, 3, Vec3{2.5, 1, 0}, &out, &direction, &t), 1);
    EXPECT_NEAR(t, 0.75, 1e-9);
    ExpectPoint(out, 2, 1, 0);
}

TEST(PolylineGeometry, SolveLinearSystemTable) {
    // Each row holds the coefficients and then a constant, and the row sums to zero: x + y - 3 = 0
    // and x - y - 1 = 0 give 2 and 1.
    double r0[] = {1, 1, -3}, r1[] = {1, -1, -1};
    double* rows[] = {r0, r1};
    double x[2] = {0, 0};
    ASSERT_EQ(SolveLinearSystem(2, rows, x), 1);
    EXPECT_NEAR(x[0], 2, 1e-12);
    EXPECT_NEAR(x[1], 1, 1e-12);

    double z0[] = {1, 1, -3}, z1[] = {0, 0, 5};
    double* zero[] = {z0, z1};
    EXPECT_EQ(SolveLinearSystem(2, zero, x), 0);

    // The coefficients (2, 4) are twice (1, 2), so the determinant is 1 * 4 - 2 * 2 = 0 and there
    // is no single solution.
    double s0[] = {1, 2, 1}, s1[] = {2, 4, 0};
    double* singular[] = {s0, s1};
    EXPECT_EQ(SolveLinearSystem(2, singular, x), 0);
}

TEST(PolylineGeometry, FitCircleNeedsThreeCurves) {
    CurveEntity* curves[3] = {nullptr, nullptr, nullptr};
    Vec3 points[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    Vec3 centre, out[3];
    EXPECT_EQ(FitCircleTangentToThreeCurves(curves, points, &centre, out), 0);
}

TEST(PolylineGeometry, FitCircleInsideATriangleIsItsIncircle) {
    // The 3-4-5 triangle's incircle has centre (1, 1) and radius 1.
    LineEntity bottom(Vec3{0, 0, 0}, Vec3{4, 0, 0});
    LineEntity slope(Vec3{4, 0, 0}, Vec3{0, 3, 0});
    LineEntity side(Vec3{0, 3, 0}, Vec3{0, 0, 0});
    CurveEntity* curves[3] = {&bottom, &slope, &side};
    // These are the middles of the sides, not the points of contact: the circle touches at (1, 0),
    // (1.6, 1.8) and (0, 1), and the outputs come in the order of the curves.
    Vec3 points[3] = {{2, 0, 0}, {2, 1.5, 0}, {0, 1.5, 0}};
    Vec3 centre, out[3];
    ASSERT_EQ(FitCircleTangentToThreeCurves(curves, points, &centre, out), 1);
    ExpectPoint(centre, 1, 1, 0, 1e-5);
    ExpectPoint(out[0], 1, 0, 0, 1e-5);
    ExpectPoint(out[2], 0, 1, 0, 1e-5);
}
