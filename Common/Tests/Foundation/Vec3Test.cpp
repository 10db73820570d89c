// Vectors and points: normalisation and distance thresholds, and the point-array operations.
#include "Foundation/Vec3.h"

#include <gtest/gtest.h>

TEST(Vec3, NormalizeTreatsTinyVectorsAsZero) {
    Vec3 out{9, 9, 9};
    Vec3 tiny{5e-8, 0, 0};
    tiny.Normalize(out);
    EXPECT_EQ(out.x, 0.0);
    EXPECT_EQ(tiny.x, 0.0); // changed in place too

    Vec3 small{2e-7, 0, 0};
    small.Normalize(out);
    EXPECT_DOUBLE_EQ(out.x, 1.0);

    Vec3 v{3, 0, 4};
    v.Normalize(out);
    EXPECT_DOUBLE_EQ(out.x, 0.6);
    EXPECT_DOUBLE_EQ(out.z, 0.8);
}

TEST(Vec3, LengthsAndDistances) {
    EXPECT_EQ(PointDistance({0, 0, 0}, {5e-8, 0, 0}), 0.0);
    EXPECT_DOUBLE_EQ(PointDistance({1, 2, 3}, {4, 6, 3}), 5.0);

    Vec3 zero{0, 0, 0}, out{};
    zero.SetLength(out, 7.0);
    EXPECT_EQ(out.z, 1.0);
    EXPECT_EQ(out.x, 0.0);

    ScaleToLength(out, {0, 0, 0}, 7.0);
    EXPECT_EQ(out.z, 0.0);
    ScaleToLength(out, {0, 3, 4}, 10.0);
    EXPECT_DOUBLE_EQ(out.y, 6.0);
    EXPECT_DOUBLE_EQ(out.z, 8.0);

    Vec3 v{1, 2, 2};
    v.SetLength(out, 6.0);
    EXPECT_DOUBLE_EQ(out.z, 4.0);

    LerpPoint(1.5, {0, 0, 0}, {2, 4, 6}, out);
    EXPECT_DOUBLE_EQ(out.z, 9.0); // not clamped
}

TEST(Vec3, FloatPointMatch) {
    EXPECT_TRUE(PointMatchesFloatPoint({1.0, 2.0, 3.0}, {1.00005f, 2.0f, 3.0f}));
    EXPECT_FALSE(PointMatchesFloatPoint({1.0, 2.0, 3.0}, {1.0f, 2.0002f, 3.0f}));
    Vec3f f{3, 0, 4}, fout{};
    f.Normalize(fout);
    EXPECT_FLOAT_EQ(fout.x, 0.6f);
    Vec3f tiny{5e-8f, 0, 0};
    tiny.Normalize(fout);
    EXPECT_EQ(fout.x, 0.0f);
}

TEST(Vec3, RemoveDuplicatesComparesWithLastKeptPoint) {
    Vec3 near[] = {{0, 0, 0}, {0, 0, 5e-7}, {1, 0, 0}};
    int count = -1;
    EXPECT_EQ(RemoveDuplicatePoints(near, 3, count), 1);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(near[1].x, 1.0);

    Vec3 creeping[] = {{0, 0, 0}, {0, 0, 6e-7}, {0, 0, 1.2e-6}};
    EXPECT_EQ(RemoveDuplicatePoints(creeping, 3, count), 1);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(creeping[1].z, 1.2e-6);

    count = 5;
    EXPECT_EQ(RemoveDuplicatePoints(creeping, 0, count), 0);
    EXPECT_EQ(count, 5);
}

TEST(Vec3, NearestPointKeepsEarlierOnTies) {
    const Vec3 pts[] = {{5, 0, 0}, {-1, 0, 0}, {1, 0, 0}};
    Vec3 out{};
    EXPECT_EQ(NearestPointIndex({0, 0, 0}, pts, 3, out), 1);
    EXPECT_EQ(out.x, -1.0);
    EXPECT_EQ(NearestPointIndex({0, 0, 0}, pts, 0, out), -1);
}

TEST(Vec3, ReverseAndDominantAxis) {
    Vec3 pts[] = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    ReversePoints(pts, 3);
    EXPECT_EQ(pts[0].x, 3.0);
    EXPECT_EQ(pts[1].x, 2.0);
    EXPECT_EQ(pts[2].x, 1.0);

    struct Case {
        double a, b, c;
        int axis;
    };
    const Case cases[] = {{1, 1, 1, 3}, {2, 2, 1, 2},  {1, 0, 1, 3},
                          {0, 1, 1, 3}, {-5, 1, 1, 1}, {0, -3, 2, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(DominantAxis(c.a, c.b, c.c), c.axis) << c.a << " " << c.b << " " << c.c;
}
