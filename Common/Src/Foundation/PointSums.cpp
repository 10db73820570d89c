// Sums and differences of two points.
#include "Foundation/PointSums.h"

#include "Foundation/Vec3.h"

Vec3& AcisAddPoints(Vec3& out, const Vec3& q, const Vec3& r) {
    out = q + r;
    return out;
}

Vec3& AcisSubtractPoints(Vec3& out, const Vec3& q, const Vec3& r) {
    out = q - r;
    return out;
}
