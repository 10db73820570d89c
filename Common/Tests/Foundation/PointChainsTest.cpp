// Point chains: thinning a chain of the points that add nothing, and segment pairs put into one sequence.
#include "Foundation/PointChains.h"

#include "Foundation/Vec3.h"

#include <gtest/gtest.h>

#include <vector>

TEST(PointChains, ThinningDropsOnlyPointsThatAddNothing) {
    struct Case {
        const char* what;
        std::vector<Vec3> points;
        size_t left;
    } cases[] = {
        {"points along a straight side", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, 2},
        {"a repeated point", {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 1, 0}}, 3},
        {"corners stay", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}}, 5},
        {"a bend beyond the tolerance stays", {{0, 0, 0}, {1, 0.001, 0}, {2, 0, 0}}, 3},
        {"two points", {{0, 0, 0}, {0, 0, 0}}, 2},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vec3 first = c.points.front(), last = c.points.back();
        const int n = SimplifyPointChain(c.points.data(), int(c.points.size()), 1e-5);
        ASSERT_EQ(size_t(n), c.left);
        EXPECT_EQ(c.points[0].x, first.x);
        EXPECT_EQ(c.points[size_t(n) - 1].y, last.y) << "the ends stay";
    }
}

TEST(PointChains, SegmentPairsMakeOneSequenceOrNone) {
    // Pairs out of order and direction.
    const Vec3 pairs[6] = {{2, 0, 0}, {1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}};
    Vec3 out[4];
    ASSERT_EQ(OrderSegmentPairs(pairs, 6, out), 1);
    // The first pair keeps its direction; the others join at either end.
    const double expected[4][2] = {{2, 1}, {2, 0}, {1, 0}, {0, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(out[i].x, expected[i][0]) << i;
        EXPECT_EQ(out[i].y, expected[i][1]) << i;
    }
    const Vec3 branch[6] = {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    EXPECT_EQ(OrderSegmentPairs(branch, 6, out), 0) << "three pairs meeting at one point are no sequence";
    EXPECT_EQ(OrderSegmentPairs(pairs, 5, out), 0);
}
