// The toolkit's rectangle operations: insetting with and without collapse, touching intersections,
// containment and fitting with kept proportions.
#include "UserIo/RectOps.h"

#include <gtest/gtest.h>

namespace {

void ExpectRect(const IntRect& r, int32_t l, int32_t t, int32_t rr, int32_t b) {
    EXPECT_EQ(r.left, l);
    EXPECT_EQ(r.top, t);
    EXPECT_EQ(r.right, rr);
    EXPECT_EQ(r.bottom, b);
}

// Six from each side of a width of 10 puts left at 6 and right at 4. With collapse both sides stop
// at the middle, 5.
TEST(RectOpsTest, InsetPastTheMiddleInvertsOrCollapses) {
    IntRect r{0, 0, 10, 10};
    RectInset(r, 6, 6, false);
    ExpectRect(r, 6, 6, 4, 4);
    r = IntRect{0, 0, 10, 10};
    RectInset(r, 6, 6, true);
    ExpectRect(r, 5, 5, 5, 5);
}

// Edges belong to the rectangle, so touching at x = 10 gives a valid result of zero width. An
// empty result therefore needs right below left, as in 0, 0, -1, -1. A default rectangle
// intersects nothing here, even one that covers the origin.
TEST(RectOpsTest, RectanglesSharingAnEdgeIntersectInThatEdge) {
    IntRect out;
    EXPECT_TRUE(RectIntersect(IntRect{0, 0, 10, 10}, out, IntRect{10, 2, 20, 8}));
    ExpectRect(out, 10, 2, 10, 8);
    EXPECT_FALSE(RectIntersects(IntRect{0, 0, 10, 10}, IntRect{11, 0, 20, 10}, &out));
    ExpectRect(out, 0, 0, -1, -1);
    EXPECT_FALSE(RectIntersects(IntRect{}, IntRect{0, 0, 5, 5}));
    EXPECT_TRUE(RectContains(IntRect{0, 0, 10, 10}, IntRect{2, 2, 10, 10}));
    EXPECT_FALSE(RectContains(IntRect{0, 0, 10, 10}, IntRect{2, 2, 11, 10}));
}

TEST(RectOpsTest, MovingKeepsTheSize) {
    IntRect r{5, 5, 15, 25};
    RectMoveTo(r, 100, 200);
    ExpectRect(r, 100, 200, 110, 220);
    RectOffset(r, IntPoint{-100, -200});
    ExpectRect(r, 0, 0, 10, 20);
}

// The smaller scale wins: 50 / 20 = 2.5 against 100 / 20 = 5, so the square becomes 50 by 50. Of
// the 50 left over, centring puts 25 before it and alignment 1 puts all 50.
TEST(RectOpsTest, FittingKeepsProportionsThenCentresOrAligns) {
    const IntRect frame{0, 0, 100, 50};
    IntRect r{0, 0, 20, 20};
    RectFitInto(frame, r, true, 0, 0);
    ExpectRect(r, 25, 0, 75, 50);
    r = IntRect{0, 0, 20, 20};
    RectFitInto(frame, r, false, 1, 0);
    ExpectRect(r, 50, 0, 100, 50);
    IntRect flat{0, 0, 0, 10};
    RectFitInto(frame, flat, false, 0, 0); // no width to scale by: must not divide by zero
    EXPECT_EQ(flat.bottom, 50);
}

} // namespace
