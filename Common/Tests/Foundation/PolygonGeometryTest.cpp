// Polygon normals, signed areas with centroids, entity-set normals and point-in-polygon tests.
#include "Foundation/PolygonGeometry.h"
#include "GeometryTestSupport.h"

#include "Curves/LineEntity.h"
#include "Curves/PointEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/Vec3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

const Vec3 kUnitSquare[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};

} // namespace

TEST(PolygonGeometry, NormalSkipsZeroAndParallelEdges) {
    const Vec3 points[] = {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}};
    Vec3 n{9, 9, 9};
    ASSERT_EQ(PolygonNormal(points, 5, n), 1);
    ExpectPoint(n, 0, 0, 1);

    const Vec3 collinear[] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}};
    EXPECT_EQ(PolygonNormal(collinear, 3, n), 0);
}

TEST(PolygonGeometry, UnitSquareAreaAndCentroid) {
    const Vec3 up{0, 0, 1};
    Vec3 c;
    EXPECT_NEAR(PolygonAreaCentroid(kUnitSquare, &up, 4, &c), -1, 1e-12);
    ExpectPoint(c, 0.5, 0.5, 0);

    const Vec3 closed[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}};
    Vec3 c2;
    EXPECT_NEAR(PolygonAreaCentroid(closed, &up, 5, &c2), -1, 1e-12);
    ExpectPoint(c2, 0.5, 0.5, 0);

    // Without a normal the square's own normal is +Z, so the same sign comes back.
    EXPECT_NEAR(PolygonAreaCentroid(kUnitSquare, nullptr, 4, nullptr), -1, 1e-12);
}

TEST(PolygonGeometry, AreaInATiltedPlaneComesBackInPlace) {
    // A 2 x 1 rectangle in the x-z plane, measured in its own plane.
    const Vec3 points[] = {{0, 0, 0}, {2, 0, 0}, {2, 0, 1}, {0, 0, 1}};
    Vec3 c;
    const double area = PolygonAreaCentroid(points, nullptr, 4, &c);
    EXPECT_NEAR(std::fabs(area), 2, 1e-9);
    ExpectPoint(c, 1, 0, 0.5, 1e-9);
}

TEST(PolygonGeometry, LargePolygonBeyondTheScratchBufferIsMeasured) {
    // A regular polygon of 10,000 corners: more than the scratch buffer holds.
    std::vector<Vec3> points;
    const int n = 10000;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * M_PI * i / n;
        points.push_back(Vec3{std::cos(a), std::sin(a), 0});
    }
    const Vec3 up{0, 0, 1};
    Vec3 c;
    EXPECT_NEAR(PolygonAreaCentroid(points.data(), &up, n, &c), -M_PI, 1e-3);
    ExpectPoint(c, 0, 0, 0, 1e-9);
    EXPECT_EQ(IsPointInPolygon(Vec3{0.5, 0.1, 0}, &up, points.data(), n), 1);
    EXPECT_EQ(IsPointInPolygon(Vec3{0.9999, 0.5, 0}, &up, points.data(), n), 0);
}

TEST(PolygonGeometry, EntityListNormalOfOutlines) {
    struct Case {
        const char* what;
        std::vector<Vec3> points;
        int result;
        double z;
    };
    const Case cases[] = {
        {"clockwise square", {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 0}}, 1, -1},
        {"counter-clockwise square", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}}, 1, 1},
        {"one straight line", {{0, 0, 0}, {3, 1, 0}}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LineEntity line(c.points.data(), static_cast<int32_t>(c.points.size()));
        DynArray list;
        list.Append(&line);
        Vec3 n{0, 0, 0};
        EXPECT_EQ(ComputeEntityListNormal(&list, n), c.result);
        if (c.result)
            ExpectPoint(n, 0, 0, c.z);
    }
}

TEST(PolygonGeometry, EntityNormalOfAPointIsUp) {
    PointEntity point(2, 3, 4);
    Vec3 n;
    EXPECT_EQ(GetEntityNormal(&point, &n), 1);
    ExpectPoint(n, 0, 0, 1);
    EXPECT_EQ(GetEntityNormal(nullptr, &n), 0);
}

TEST(PolygonGeometry, PointInPolygonTable) {
    const Vec3 up{0, 0, 1};
    // A diamond whose corner (2, 1) lies on the ray from its centre to the right.
    const Vec3 diamond[] = {{1, 0, 0}, {2, 1, 0}, {1, 2, 0}, {0, 1, 0}};
    struct Case {
        const char* what;
        const Vec3* points;
        Vec3 p;
        int inside;
    } cases[] = {
        {"centre of a square", kUnitSquare, {0.5, 0.5, 0}, 1},
        {"beyond the box", kUnitSquare, {1.5, 0.5, 0}, 0},
        {"ray through a corner", diamond, {1, 1, 0}, 1},
        {"in the box, outside the diamond", diamond, {0.2, 0.2, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(IsPointInPolygon(c.p, &up, c.points, 4), c.inside);
    }
    // The ray through the diamond's corner meets two edges at one point: counted once.
    EXPECT_EQ(CountSegmentPolygonCrossings(Vec3{1, 1, 0}, Vec3{7, 1, 0}, diamond, 4), 1);
}

TEST(PolygonGeometry, ManyCrossingsAreCountedWithoutOverrun) {
    // A comb whose teeth cross the segment 60 times: more crossings than are kept for the duplicate
    // test, all distinct.
    std::vector<Vec3> comb;
    for (int i = 0; i < 30; ++i) {
        comb.push_back(Vec3{2.0 * i, -1, 0});
        comb.push_back(Vec3{2.0 * i, 1, 0});
        comb.push_back(Vec3{2.0 * i + 1, 1, 0});
        comb.push_back(Vec3{2.0 * i + 1, -1, 0});
    }
    comb.push_back(Vec3{60, -2, 0});
    comb.push_back(Vec3{-1, -2, 0});
    const int count = CountSegmentPolygonCrossings(Vec3{-0.5, 0, 0}, Vec3{59.5, 0, 0}, comb.data(),
                                                   static_cast<int>(comb.size()));
    EXPECT_EQ(count, 60);
}
