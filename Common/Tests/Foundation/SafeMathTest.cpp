// The tolerance predicates and guarded maths at their thresholds.
#include "Foundation/SafeMath.h"

#include <gtest/gtest.h>

#include <cmath>

// A zero base wins over a zero exponent, so 0 to the power 0 is 0, not 1 as std::pow has it.
// SafeLog of 0 gives a small number instead of minus infinity.
TEST(SafeMath, GuardsAtTheirThresholds) {
    EXPECT_EQ(SafePow(0.0, 0.0), 0.0);
    EXPECT_EQ(SafePow(1e-15, 2.0), 0.0);
    EXPECT_EQ(SafePow(2.0, 1e-15), 1.0);
    EXPECT_EQ(SafeLog(0.0), 1e-14);
    EXPECT_EQ(SafeSqrt(-4.0), 0.0);
    EXPECT_EQ(SafeSqrt(4.0), 2.0);
    EXPECT_EQ(SafeCos(1e-15), 1.0);
    EXPECT_EQ(SafeSin(1e-15), 0.0);
    EXPECT_EQ(SafeTan(1e-15), 0.0);
    EXPECT_EQ(SafeFmod(5.0, 1e-9), 0.0);
    EXPECT_EQ(SafeFmod(5.0, 3.0), 2.0);
}

// std::atan2(0, -1) would give pi itself; with y raised to 1e-14 the angle stays just below. A
// tiny negative y keeps its sign, hence -pi/2.
TEST(SafeMath, Atan2KeepsAwayFromTheBranchCut) {
    EXPECT_EQ(SafeAtan2(0.0, -1.0), std::atan2(1e-14, -1.0));
    EXPECT_LT(SafeAtan2(0.0, -1.0), kPi);
    EXPECT_DOUBLE_EQ(SafeAtan2(0.0, 0.0), kPi / 2);
    EXPECT_DOUBLE_EQ(SafeAtan2(-1e-20, 0.0), -kPi / 2);
    EXPECT_DOUBLE_EQ(ArcTan(1.0), kPi / 4);
}

TEST(SafeMath, ClampToUnitBeforeInverseTrigonometry) {
    double x = 1.0000001;
    EXPECT_EQ(ClampToUnit(x), 1.0);
    EXPECT_EQ(x, 1.0);
    EXPECT_EQ(SafeAcos(-1.5), kPi);
    EXPECT_EQ(SafeAsin(1e-15), 0.0);
}

// Halves round away from zero, while SplitReal cuts towards zero and the fraction keeps the sign:
// -3.75 is -3 and -0.75.
TEST(SafeMath, RoundingAndSplitting) {
    EXPECT_EQ(RoundReal(2.5), 3.0);
    EXPECT_EQ(RoundReal(-2.5), -3.0);
    EXPECT_EQ(RoundReal(2.4), 2.0);
    double frac = 0.0;
    EXPECT_EQ(SplitReal(-3.75, &frac), -3.0);
    EXPECT_EQ(frac, -0.75);
    EXPECT_EQ(SplitReal(2.5, nullptr), 2.0);
}

// 1e-8 itself is no longer zero, but 5e-9 is, and so it is neither positive nor negative. The
// float versions have a wider band: 0.00009 still counts as zero.
TEST(SafeMath, ZeroAndSignPredicates) {
    EXPECT_FALSE(IsZeroReal(1e-8));
    EXPECT_TRUE(IsZeroReal(9.9e-9));
    EXPECT_FALSE(IsPositiveReal(5e-9));
    EXPECT_TRUE(IsPositiveReal(2e-8));
    EXPECT_TRUE(IsNegativeReal(-2e-8));
    EXPECT_FALSE(IsNegativeReal(-5e-9));
    EXPECT_EQ(RealsDifferCoarse(1.0, 1.00003), 0);
    EXPECT_EQ(RealsDifferCoarse(1.0, 1.00004), 1);
    EXPECT_TRUE(IsZeroFloat(0.00009f));
    EXPECT_FALSE(IsPositiveFloat(0.00009f));
    EXPECT_EQ(FloatsDiffer(1.0f, 1.0002f), 1);
}
