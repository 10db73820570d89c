// Point sums and differences, also when the output is one of the inputs.
#include "Foundation/PointSums.h"

#include "Foundation/Vec3.h"

#include <gtest/gtest.h>

TEST(PointSums, AddAndSubtractInPlace) {
    Vec3 q{1, 2, 3}, r{0.5, -2, 10};
    Vec3 out{};
    AcisAddPoints(out, q, r);
    EXPECT_EQ(out.x, 1.5);
    EXPECT_EQ(out.y, 0);
    EXPECT_EQ(out.z, 13);
    AcisSubtractPoints(q, q, r);
    EXPECT_EQ(q.x, 0.5);
    EXPECT_EQ(q.y, 4);
    EXPECT_EQ(q.z, -7);
}
