// Plane, line and intersection geometry: tables of cases with parallel and degenerate input.
#include "Foundation/Geometry.h"
#include "GeometryTestSupport.h"

#include "Foundation/SafeMath.h"
#include "Foundation/Transform.h"
#include "Model/DrawingEntity.h"

#include <gtest/gtest.h>

#include <cmath>

// The four points are A0, A1, B0, B1. The function returns 1 with the point and its parameters
// along A and B, or 0 when there is no single crossing within the allowed range.
TEST(Geometry, IntersectSegmentsTable) {
    struct Case {
        const char* what;
        Vec3 pair[4];
        // Mode 0 lets the function choose a plane in which the lines are not edge-on, 3 fixes x-y,
        // and 4 asks for the view's plane.
        int mode;
        // Nonzero treats both segments as endless lines, so parameters outside 0 to 1 are
        // accepted.
        int unbounded;
        int result;
        Vec3 point;
        // t runs from A0 to A1 and s from B0 to B1. For A from x = 0 to 1 and B from (3, 1) to (3,
        // 2), the lines meet at (3, 0), so t = 3 and s = -1.
        double t, s;
    };
    // The ends have a small tolerance: t = 1.0000005 still counts as on A, t = 1.00001 does not.
    // In the lifted case the segments are 5 apart in z, and the result takes its z from A.
    const Case cases[] = {
        {"crossing in x-y", {{0, 0, 0}, {2, 0, 0}, {1, -1, 0}, {1, 1, 0}}, 0, 0, 1, {1, 0, 0}, 0.5, 0.5},
        {"B lifted, solved in x-y",
         {{0, 0, 0}, {2, 0, 0}, {1, -1, 5}, {1, 1, 5}},
         3,
         0,
         1,
         {1, 0, 0},
         0.5,
         0.5},
        {"crossing in y-z", {{0, 0, 0}, {0, 4, 0}, {0, 1, -1}, {0, 1, 1}}, 0, 0, 1, {0, 1, 0}, 0.25, 0.5},
        {"crossing in x-z", {{0, 0, 0}, {0, 0, 4}, {-1, 0, 3}, {1, 0, 3}}, 0, 0, 1, {0, 0, 3}, 0.75, 0.5},
        {"meets at t = 1.0000005",
         {{0, 0, 0}, {1, 0, 0}, {1.0000005, -1, 0}, {1.0000005, 1, 0}},
         3,
         0,
         1,
         {1.0000005, 0, 0},
         1.0000005,
         0.5},
        {"t = 1.00001 is off A",
         {{0, 0, 0}, {1, 0, 0}, {1.00001, -1, 0}, {1.00001, 1, 0}},
         3,
         0,
         0,
         {0, 0, 0},
         0,
         0},
        {"t = 1.00001 unbounded",
         {{0, 0, 0}, {1, 0, 0}, {1.00001, -1, 0}, {1.00001, 1, 0}},
         3,
         1,
         1,
         {1.00001, 0, 0},
         1.00001,
         0.5},
        {"s off B", {{0, 0, 0}, {2, 0, 0}, {1, 1, 0}, {1, 3, 0}}, 3, 0, 0, {0, 0, 0}, 0, 0},
        {"lines beyond both ends", {{0, 0, 0}, {1, 0, 0}, {3, 1, 0}, {3, 2, 0}}, 3, 1, 1, {3, 0, 0}, 3, -1},
        {"parallel", {{0, 0, 0}, {2, 0, 0}, {0, 1, 0}, {2, 1, 0}}, 3, 1, 0, {0, 0, 0}, 0, 0},
        {"parallel, plane chosen", {{0, 0, 0}, {2, 0, 0}, {0, 1, 0}, {2, 1, 0}}, 0, 1, 0, {0, 0, 0}, 0, 0},
        {"collinear", {{0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {3, 0, 0}}, 0, 1, 0, {0, 0, 0}, 0, 0},
        {"A is a point", {{1, 1, 1}, {1, 1, 1}, {0, 0, 0}, {2, 2, 0}}, 0, 1, 0, {1, 1, 1}, 0, 0},
        {"unknown mode", {{0, 0, 0}, {2, 0, 0}, {1, -1, 0}, {1, 1, 0}}, 7, 0, 0, {0, 0, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Neither 9 nor -7 is an expected result, so an output that was never written shows up
        // where it is checked.
        Vec3 out{9, 9, 9};
        double params[2] = {-7, -7};
        // A wrong return value ends the test here, because the checks below depend on which branch
        // applies; the trace names the row.
        ASSERT_EQ(IntersectSegments(c.pair, out, params, c.mode, c.unbounded), c.result);
        if (c.result) {
            ExpectPoint(out, c.point.x, c.point.y, c.point.z);
            EXPECT_NEAR(params[0], c.t, 1e-9);
            EXPECT_NEAR(params[1], c.s, 1e-9);
        } else {
            ExpectPoint(out, c.pair[0].x, c.pair[0].y, c.pair[0].z, 0.0); // out starts as A0
        }
    }
    // The parameters are optional, and the view's plane needs a view.
    const Vec3 pair[4] = {{0, 0, 0}, {2, 0, 0}, {1, -1, 0}, {1, 1, 0}};
    Vec3 out{};
    EXPECT_EQ(IntersectSegments(pair, out, nullptr, 0, 0), 1);
    EXPECT_EQ(IntersectSegments(pair, out, nullptr, 4, 0), 0);
}

// The functions return the parameter t of the foot, which is a + t * (b - a) and is not clamped to
// the segment. For p = (5, -3, 2) and b = (2, 0, 0), t = 5 / 2 = 2.5.
TEST(Geometry, ProjectionTable) {
    struct Case {
        const char* what;
        Vec3 p, a, b;
        double t;
        Vec3 foot;
    };
    // A point very near an end snaps to it: plain arithmetic would give t = 5e-7 / 2 = 2.5e-7 in
    // the "on a" row, which the 1e-9 tolerance would reject. A line just 1e-5 long counts as a
    // point and yields t = 0 with a as the foot.
    const Case cases[] = {
        {"inside", {1, 1, 0}, {0, 0, 0}, {2, 0, 0}, 0.5, {1, 0, 0}},
        {"beyond b", {5, -3, 2}, {0, 0, 0}, {2, 0, 0}, 2.5, {5, 0, 0}},
        {"before a", {-2, 1, 0}, {0, 0, 0}, {2, 0, 0}, -1, {-2, 0, 0}},
        {"on a", {5e-7, 0, 0}, {0, 0, 0}, {2, 0, 0}, 0, {0, 0, 0}},
        {"on b", {2, 5e-7, 0}, {0, 0, 0}, {2, 0, 0}, 1, {2, 0, 0}},
        {"degenerate line", {3, 3, 3}, {1, 1, 1}, {1, 1, 1.00001}, 0, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Vec3 out{};
        EXPECT_NEAR(ProjectPointToLine(c.p, c.a, c.b, out), c.t, 1e-9);
        ExpectPoint(out, c.foot.x, c.foot.y, c.foot.z);

        Vec3f fout{};
        const Vec3f fp{float(c.p.x), float(c.p.y), float(c.p.z)},
            fa{float(c.a.x), float(c.a.y), float(c.a.z)}, fb{float(c.b.x), float(c.b.y), float(c.b.z)};
        // The float form is held to 1e-5, since 1e-9 is finer than single precision can resolve
        // near 1.
        EXPECT_NEAR(ProjectPointToLineFloat(fp, fa, fb, fout), c.t, 1e-5);
    }

    Vec3 out{};
    // The result is a factor of the direction as given, not a length: (3 * 2) / (2 * 2) = 1.5, and
    // 1.5 * (2, 0, 0) = (3, 0, 0). A zero direction gives 0 where the division would have no
    // value.
    EXPECT_DOUBLE_EQ(ProjectVectorOntoDirection({3, 4, 0}, {2, 0, 0}, out), 1.5);
    ExpectPoint(out, 3, 0, 0);
    EXPECT_EQ(ProjectVectorOntoDirection({3, 4, 0}, {0, 0, 0}, out), 0.0);

    ProjectPointToPlane(out, {1, 2, 7}, {0, 0, 1}, {0, 0, 3});
    ExpectPoint(out, 1, 2, 3);
    EXPECT_DOUBLE_EQ(SignedPlaneDistance({1, 2, 7}, {0, 0, 1}, {0, 0, 3}), 4.0);
    // The edges from the middle point are (1, 0, 0) and (0, 1, 0). Their cross product (0, 0, 1)
    // times (0, 0, -2) is -2, so the result carries a size and not just a sign.
    EXPECT_DOUBLE_EQ(OrientationSign({0, 0, -2}, {1, 0, 0}, {0, 0, 0}, {0, 1, 0}), -2.0);
    double eq[4];
    EXPECT_EQ(MakePlaneEquation({0, 0, 3}, {0, 0, 1}, eq), 1);
    // The fourth coefficient is minus the normal times the plane's point, -(1 * 3), so that points
    // on the plane make the equation zero.
    EXPECT_EQ(eq[3], -3.0);
}

TEST(Geometry, PlaneCrossings) {
    Vec3 out{};
    IntersectLinePlane(out, {0, 0, 5}, {1, 0, 0}, {0, 0, 1}, {0, 0, 0});
    ExpectPoint(out, 0, 0, 5); // parallel: the line's own point
    // The direction need not have unit length, and the crossing may lie behind the point: from z =
    // 5 with step 2, z = 1 is reached at parameter -2.
    IntersectLinePlane(out, {1, 1, 5}, {0, 0, 2}, {0, 0, 1}, {0, 0, 1});
    ExpectPoint(out, 1, 1, 1);

    struct Case {
        const char* what;
        Vec3 a, b;
        int result;
        Vec3 point;
    };
    // Touching the plane with one end counts as a crossing, and that end is the result. A segment
    // lying in the plane has no single crossing and gives 0, like one wholly on either side.
    const Case cases[] = {
        {"crossing", {0, 0, -1}, {0, 0, 3}, 1, {0, 0, 0}},
        {"a on the plane", {1, 1, 0}, {1, 1, 3}, 1, {1, 1, 0}},
        {"b on the plane", {1, 1, -3}, {2, 1, 0}, 1, {2, 1, 0}},
        {"both on the plane", {1, 1, 0}, {2, 1, 0}, 0, {}},
        {"same side", {0, 0, 1}, {0, 0, 3}, 0, {}},
        {"below", {0, 0, -1}, {0, 0, -3}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(IntersectSegmentPlane(c.a, c.b, {0, 0, 0}, {0, 0, 1}, out), c.result);
        if (c.result)
            ExpectPoint(out, c.point.x, c.point.y, c.point.z);
    }
}

// Collinearity is a matter of distance to the line, not of order along it. An offset of 5e-7
// passes and 1e-5 fails; three equal points pass.
TEST(Geometry, CollinearityAndNormals) {
    EXPECT_EQ(ArePointsCollinear({0, 0, 0}, {5, 5e-7, 0}, {1, 0, 0}), 1); // on the extended line
    EXPECT_EQ(ArePointsCollinear({0, 0, 0}, {0.5, 1e-5, 0}, {1, 0, 0}), 0);
    EXPECT_EQ(ArePointsCollinear({0, 0, 0}, {0, 0, 0}, {0, 0, 0}), 1);
    EXPECT_EQ(ArePointsCollinearFloat({0, 0, 0}, {2, 0, 0}, {1, 0, 0}), 1);

    Vec3 n{};
    PlaneNormalFrom3Points(n, {0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    ExpectPoint(n, 0, 0, 1);
    // Collinear corners span no plane, and the answer is the zero vector, which a caller can test
    // for, and not a NaN from normalising zero.
    PlaneNormalFrom3Points(n, {0, 0, 0}, {1, 0, 0}, {2, 0, 0});
    ExpectPoint(n, 0, 0, 0);
    // A repeated first corner falls through to the next triple.
    PlaneNormalFrom4Points(n, {0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 1, 0});
    ExpectPoint(n, 0, 0, 1);
    // The repeated point sits in the middle, so (a, b, c) and (b, c, d) both have zero area. The
    // next triple is (0, 0, 0), (1, 0, 0), (0, 1, 0), with normal +z.
    PlaneNormalFrom4Points(n, {0, 1, 0}, {0, 0, 0}, {0, 0, 0}, {1, 0, 0}); // takes (c, d, a)
    ExpectPoint(n, 0, 0, 1);
    Vec3f fn{};
    // Swapping the last two corners reverses the winding and thereby the normal.
    PlaneNormalFrom3FloatPoints(fn, {0, 0, 0}, {0, 1, 0}, {1, 0, 0});
    EXPECT_FLOAT_EQ(fn.z, -1.0f);
}

TEST(Geometry, AnglesAndDirections) {
    // The angle runs counter-clockwise from the first arm to the second as seen from the normal's
    // tip, over the full circle. The same arms therefore give 90 with +z and 270 with -z.
    EXPECT_NEAR(AngleAtVertex({1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {0, 0, 1}), 90.0, 1e-9);
    EXPECT_NEAR(AngleAtVertex({1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {0, 0, -1}), 270.0, 1e-9);
    EXPECT_NEAR(AngleAtVertex({3, 1, 0}, {1, 1, 0}, {1, 3, 0}, {0, 0, 1}), 90.0, 1e-9);
    EXPECT_NEAR(AngleAtVertex({1, 0, 0}, {0, 0, 0}, {1, 1, 0}, {0, 0, 1}), 45.0, 1e-9);
    EXPECT_NEAR(AngleAtVertex({1, 0, 0}, {0, 0, 0}, {1, -1, 0}, {0, 0, 1}), 315.0, 1e-9);

    // World work plane: the angle that turns the direction onto X.
    EXPECT_NEAR(WorkPlaneAngle({0, 0, 0}, {0, -1, 0}), 90.0, 1e-9);

    struct Case {
        Vec3 v;
        double azimuth, elevation;
    };
    // Azimuth is given from 0 up to 360, never negative: (1, -1, 0) gives 315, not -45. A vertical
    // direction has no azimuth of its own and reports 0, with the elevation at 90 or -90.
    const Case cases[] = {{{0, -1, 0}, 270, 0}, {{1, -1, 0}, 315, 0}, {{0, 0, 3}, 0, 90},
                          {{0, 0, -1}, 0, -90}, {{-1, 0, 0}, 180, 0}, {{-1, -1, 0}, 225, 0},
                          {{1, 1, 0}, 45, 0},   {{1, 0, 1}, 0, 45}};
    for (const Case& c : cases) {
        double az = -1, el = -1;
        DirectionToAngles(c.v, &az, &el);
        EXPECT_NEAR(az, c.azimuth, 1e-9) << c.v.x << " " << c.v.y << " " << c.v.z;
        EXPECT_NEAR(el, c.elevation, 1e-9);
        Vec3 back{};
        AnglesToDirection(back, az, el);
        // The angles carry no length, so the way back yields the unit vector and has to be
        // compared with the normalised input.
        Vec3 unit = c.v;
        unit.Normalize(unit);
        ExpectPoint(back, unit.x, unit.y, unit.z);
    }
    double az = 5;
    // With one output missing, nothing is stored in the other either; az keeps its 5 although the
    // direction's azimuth is 0.
    DirectionToAngles({1, 0, 0}, &az, nullptr);
    EXPECT_EQ(az, 5.0);

    EXPECT_NEAR(VectorPlaneAngle({1, 1, 0}), 45.0, 1e-9);
    // This vector has no x part, and the 45 degrees come from the y-z plane; in x-y it would read
    // 90.
    EXPECT_NEAR(VectorPlaneAngle({0, 1, 1}), 45.0, 1e-9);
    EXPECT_NEAR(VectorPlaneAngle({-1, 0.1, 0}), std::atan2(0.1, -1.0) * kRadToDeg, 1e-9); // in x-y

    Vec3 p{5, 5, 5};
    PolarPointInWorkPlane({1, 1, 0}, p, 2.0, 90.0);
    ExpectPoint(p, 1, 3, 0);
    // q is input and output: with a distance of 0 its present distance from the centre is used. It
    // starts 3 to the right of (1, 1), so at 180 degrees it lands 3 to the left, at x = -2.
    Vec3 q{4, 1, 0};
    PolarPointInWorkPlane({1, 1, 0}, q, 0.0, 180.0); // keeps the distance
    ExpectPoint(q, -2, 1, 0);
}

TEST(Geometry, PerpendicularAxesTable) {
    const Vec3 dirs[] = {{0, 0, 1}, {0, 1, 0},  {0, -1, 0}, {-1, 0, 0},
                         {1, 0, 0}, {0, 0, -2}, {1, 2, 3},  {1e-7, 0, 1}};
    // Directions within 1e-6 of an axis take that axis's neighbours as they stand.
    for (const Vec3& d : dirs) {
        Vec3 x{}, y{};
        EXPECT_EQ(MakePerpendicularAxes(d, x, y), 1);
        Vec3 u = d;
        u.Normalize(u);
        // The tolerance is wider for x because of the last direction: (1e-7, 0, 1) counts as the z
        // axis and gets x = (1, 0, 0), whose dot product with it is 1e-7. The other checks keep
        // 1e-12.
        EXPECT_NEAR(Dot(x, u), 0.0, 1e-6);
        EXPECT_NEAR(Dot(y, u), 0.0, 1e-12);
        EXPECT_NEAR(Dot(x, y), 0.0, 1e-12);
        EXPECT_NEAR(x.Length(), 1.0, 1e-12);
        const Vec3 z = Cross(x, y); // right-handed with d
        EXPECT_NEAR(Dot(z, u), 1.0, 1e-12);
    }
    Vec3 x{}, y{};
    MakePerpendicularAxes({0, 0, 1}, x, y);
    ExpectPoint(x, 1, 0, 0);
    ExpectPoint(y, 0, 1, 0);
    // For the Y axis, x is -X and y is Z, because (-1, 0, 0) cross (0, 0, 1) is (0, 1, 0); with +X
    // the frame would be left-handed.
    MakePerpendicularAxes({0, 1, 0}, x, y);
    ExpectPoint(x, -1, 0, 0);
    ExpectPoint(y, 0, 0, 1);
}

// The arguments after the points are their count, whether to start the box afresh, and flags. The
// steps build on each other: each call works on the box the previous one left, so their order
// matters.
TEST(Geometry, BoundingBoxes) {
    Vec3 min{1, 1, 1}, max{2, 2, 2};
    const Vec3 pts[] = {{0, 5, 1}, {3, -1, 2}};
    ExtendBoundingBox(pts, 0, 1, 0, min, max);
    ExpectPoint(min, 1, 1, 1); // n = 0 leaves the box alone, reset or not
    ExtendBoundingBox(nullptr, 2, 1, 0, min, max);
    ExpectPoint(max, 2, 2, 2);
    // Without a reset the points join the old box from 1 to 2. x grows to 0 and 3, y to -1 and 5,
    // while z already covers both points.
    ExtendBoundingBox(pts, 2, 0, 0, min, max);
    ExpectPoint(min, 0, -1, 1);
    ExpectPoint(max, 3, 5, 2);
    // With a reset the old box is forgotten, and a single point makes a box of no size.
    ExtendBoundingBox(pts, 1, 1, 0, min, max);
    ExpectPoint(min, 0, 5, 1);
    ExpectPoint(max, 0, 5, 1);
    const Vec3f fpts[] = {{-1, 0, 0}};
    ExtendBoundingBoxFloat(fpts, 1, 0, kBoxInViewCoordinates, min, max); // no view: as it stands
    ExpectPoint(min, -1, 0, 0);

    Vec3 corners[8];
    EXPECT_EQ(MakeBoxCorners({0, 0, 0}, {1, 2, 3}, nullptr), 0);
    // The order of the corners is fixed, and two of them pin it here; corner 2 differs from corner
    // 7 in x and y but shares the upper z.
    ASSERT_EQ(MakeBoxCorners({0, 0, 0}, {1, 2, 3}, corners), 1);
    ExpectPoint(corners[2], 1, 0, 3);
    ExpectPoint(corners[7], 0, 2, 3);
    Vec3 bmin{}, bmax{};
    ASSERT_EQ(BoxOfCorners(corners, &bmin, &bmax), 1);
    ExpectPoint(bmin, 0, 0, 0);
    ExpectPoint(bmax, 1, 2, 3);
    EXPECT_EQ(BoxOfCorners(corners, nullptr, &bmax), 0);

    DrawingEntity entity;
    Vec3 centre{7, 7, 7};
    // An entity whose extents were not computed yields 0, and the caller's centre stays as it was.
    EXPECT_EQ(GetExtentsCentre(&entity, centre), 0);
    EXPECT_EQ(centre.x, 7.0);
    entity.extents = new EntityExtents;
    entity.extents->worldMin = {0, -2, 4};
    entity.extents->worldMax = {2, 2, 5};
    EXPECT_EQ(GetExtentsCentre(&entity, centre), 1);
    ExpectPoint(centre, 1, 0, 4.5);
    EXPECT_EQ(GetExtentsCentre(nullptr, centre), 0);
}

// PointInTriangle answers 1 for inside, 2 for on an edge and 0 for outside. The 2D form ignores z,
// so (1, 1, 3) is inside there but off the plane in 3D. The corner (0, 0, 0) gives 2 in 2D and 0
// in 3D.
TEST(Geometry, TrianglesTable) {
    const Vec3 t[3] = {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}};
    EXPECT_DOUBLE_EQ(TriangleArea(t), 8.0);
    EXPECT_DOUBLE_EQ(SignedTriangleArea2D(t), -8.0); // counter-clockwise is negative

    struct Case {
        Vec3 p;
        int in3d, in2d;
    };
    const Case cases[] = {
        {{1, 1, 0}, 1, 1}, {{5, 5, 0}, 0, 0},  {{2, 0, 0}, 2, 2},    {{2, 2, 0}, 2, 2}, {{0, 2, 0}, 2, 2},
        {{0, 0, 0}, 0, 2}, {{-1, 0, 0}, 0, 0}, {{3, -0.5, 0}, 0, 0}, {{1, 1, 3}, 0, 1}, {{0, 5, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << " " << c.p.y << " " << c.p.z);
        EXPECT_EQ(PointInTriangle(c.p, t), c.in3d);
        EXPECT_EQ(PointInTriangle2D(c.p, t), c.in2d);
    }
    // A triangle without area contains nothing, not even the point that is its own middle corner.
    const Vec3 flat[3] = {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}};
    EXPECT_EQ(PointInTriangle({1, 1, 0}, flat), 0);
    EXPECT_EQ(PointInTriangle2D({1, 1, 0}, flat), 0);

    double wa, wb, wc;
    // The weights are the shares of a, b and c at the point. The centroid has a third of each, and
    // a point on a corner has 1 for that corner.
    EXPECT_EQ(TriangleWeights({4.0 / 3, 4.0 / 3, 0}, t[0], t[1], t[2], wa, wb, wc), 1);
    EXPECT_NEAR(wa, 1.0 / 3, 1e-12);
    EXPECT_NEAR(wc, 1.0 / 3, 1e-12);
    EXPECT_EQ(TriangleWeights({4, 0, 0}, t[0], t[1], t[2], wa, wb, wc), 1);
    EXPECT_NEAR(wb, 1.0, 1e-12);
    // Without area the function returns 0 but still fills in equal thirds, so a caller that
    // ignores the result gets usable numbers.
    EXPECT_EQ(TriangleWeights({1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}, wa, wb, wc), 0);
    EXPECT_EQ(wa, 0.3333333333333333);
}

TEST(Geometry, CircleTangentPoints) {
    Vec3 out[2];
    // Seen from distance d = 2, the tangent points of radius r = 1 lie r * r / d = 0.5 toward p
    // and sqrt(1 - 0.25) to either side. The first is on the counter-clockwise side about the
    // normal.
    ASSERT_EQ(CircleTangentPoints({0, 0, 1}, {0, 0, 0}, 1.0, {2, 0, 0}, out), 1);
    ExpectPoint(out[0], 0.5, std::sqrt(3.0) / 2, 0);
    ExpectPoint(out[1], 0.5, -std::sqrt(3.0) / 2, 0);

    // On the circle the two tangents merge, and both outputs are p itself; this is a success, not
    // a failure.
    ASSERT_EQ(CircleTangentPoints({0, 0, 1}, {1, 1, 0}, 1.0, {1, 2, 0}, out), 1); // on the circle
    ExpectPoint(out[0], 1, 2, 0);
    ExpectPoint(out[1], 1, 2, 0);

    EXPECT_EQ(CircleTangentPoints({0, 0, 1}, {0, 0, 0}, 1.0, {0.5, 0, 0}, out), 0);
    // The point is 7 away in space and yet has no tangent, since its offset from the centre has no
    // part within the circle's plane.
    EXPECT_EQ(CircleTangentPoints({0, 0, 1}, {0, 0, 0}, 1.0, {0, 0, 7}, out), 0); // above the centre

    // A circle in a tilted plane: each tangent point is on the circle and its tangent passes through p.
    Vec3 n{1, 1, 1};
    n.Normalize(n);
    const Vec3 c{1, 2, 3};
    Vec3 radial{1, -1, 0};
    radial.Normalize(radial);
    // radial is perpendicular to n, so p lies in the circle's plane at twice the radius, and two
    // tangents must exist.
    const Vec3 p = c + 3.0 * radial;
    ASSERT_EQ(CircleTangentPoints(n, c, 1.5, p, out), 1);
    for (const Vec3& q : out) {
        EXPECT_NEAR(PointDistance(q, c), 1.5, 1e-9);
        EXPECT_NEAR(Dot(q - c, n), 0.0, 1e-9);
        // A tangent stands at right angles to the radius at its point, so this product vanishes
        // exactly when the line from q to p is the tangent.
        EXPECT_NEAR(Dot(q - c, p - q), 0.0, 1e-9);
    }
}

TEST(Geometry, EllipseTangentPoints) {
    // In a plane across x with the axis along z: the frame must follow the plane's turn.
    struct Case {
        // p is an offset from the centre here and becomes a position only when c is added.
        Vec3 normal, xAxis, p;
    };
    const Case cases[] = {
        {{0, 0, 1}, {1, 0, 0}, {1, 5, 0}},
        {{0, 0, 1}, {0.6, 0.8, 0}, {-3, 4, 0}},
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 5}},
        {{0, 1, 0}, {1, 0, 0}, {2, 0, -4}},
    };
    const double a = 3, b = 1;
    const Vec3 c{1, 1, 1};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.normal.x << k.normal.y << k.normal.z);
        // The second axis is the normal cross the first, which makes the frame right-handed. For
        // normal x and axis z it is -y.
        const Vec3 yAxis = Cross(k.normal, k.xAxis);
        const Vec3 p = c + k.p;
        Vec3 out[2];
        ASSERT_EQ(EllipseTangentPoints(k.normal, c, k.xAxis, a, b, p, out), 1);
        for (const Vec3& q : out) {
            const Vec3 d = q - c;
            // u and v are the coordinates along the ellipse's own axes, where u = a cos and v = b
            // sin. That turns -a sin into -v * a / b and b cos into u * b / a for the tangent
            // below.
            const double u = Dot(d, k.xAxis), v = Dot(d, yAxis);
            EXPECT_NEAR(Dot(d, k.normal), 0.0, 1e-9);
            EXPECT_NEAR(u * u / (a * a) + v * v / (b * b), 1.0, 1e-9); // on the ellipse
            // The tangent at q, along (-a sin, b cos), passes through p.
            const Vec3 tangent = (-v * a / b) * k.xAxis + (u * b / a) * yAxis;
            // The cross product has zero length when p - q and the tangent are parallel, whichever
            // way either of them points.
            EXPECT_NEAR(Cross(tangent, p - q).Length(), 0.0, 1e-9);
        }
    }
}
