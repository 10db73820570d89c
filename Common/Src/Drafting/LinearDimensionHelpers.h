// Small vector helpers shared by the linear dimension's source files.
#pragma once

#include "Foundation/Geometry.h"
#include "Foundation/Vec3.h"

namespace linear_helpers {

// v scaled to the length (a negative length turns it round); a vector too short to scale stays as it is.
inline Vec3 ScaledTo(const Vec3& v, double length) {
    Vec3 out;
    ScaleToLength(out, v, length);
    return out;
}

inline Vec3 Midpoint(const Vec3& a, const Vec3& b) {
    return 0.5 * (a + b);
}

// The foot of p on the line through a and b.
inline Vec3 FootOn(const Vec3& p, const Vec3& a, const Vec3& b) {
    Vec3 out;
    ProjectPointToLine(p, a, b, out);
    return out;
}

} // namespace linear_helpers
