// Small vector helpers shared by the circle entity's source files.
#pragma once

#include "Foundation/Vec3.h"

#include <cmath>

namespace circle_helpers {

// Every coordinate within the tolerance.
inline bool Coincide(const Vec3& a, const Vec3& b, double tolerance = 1e-6) {
    return std::fabs(a.x - b.x) < tolerance && std::fabs(a.y - b.y) < tolerance &&
           std::fabs(a.z - b.z) < tolerance;
}

} // namespace circle_helpers
