// The one range of values that the program builds geometry from and keeps in its files: every reader of
// outside data checks against it, and the drawing writer never writes a value outside it.
#pragma once

#include "Foundation/Vec3.h"

#include <cfloat>
#include <cmath>
#include <cstdint>

// The kernel's absolute resolution: two points closer than this are one point.
constexpr double kKernelResolution = 1e-6;

// The largest coordinate the program supports. Beyond it neighbouring doubles lie farther apart than the
// kernel's resolution, so no two points there can be told apart and no curve fitted through them means
// anything; squares of larger values (distances, curve fits) soon leave the range of a double.
constexpr double kLargestModelSize = kKernelResolution / DBL_EPSILON;

// A real within the range: finite and no farther from 0 than kLargestModelSize. NaN is not.
inline bool InModelRange(double value) {
    return std::fabs(value) <= kLargestModelSize;
}
inline bool InModelRange(const Vec3& p) {
    return InModelRange(p.x) && InModelRange(p.y) && InModelRange(p.z);
}

// The index of the first of the n points outside the range, or -1 when all lie within it.
int32_t FirstPointOutOfModelRange(const Vec3* points, int32_t n);

// Whether the n points lie within the kernel's resolution of the first: no curve can be made of them.
bool PointsCoincide(const Vec3* points, int32_t n);
