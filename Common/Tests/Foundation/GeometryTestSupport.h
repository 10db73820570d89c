// What the geometry tests share: a point compared coordinate by coordinate within a tolerance.
#pragma once

#include "Foundation/Vec3.h"

#include <gtest/gtest.h>

inline void ExpectPoint(const Vec3& p, double x, double y, double z, double tol = 1e-9) {
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
    EXPECT_NEAR(p.z, z, tol);
}
