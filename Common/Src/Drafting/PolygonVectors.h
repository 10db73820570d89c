// The small vector steps the polygon's outline and regeneration are written in.
#pragma once

#include "Foundation/Geometry.h"
#include "Foundation/Vec3.h"

namespace polygon_vectors {

// The vector scaled to a signed length; unchanged when it has no length.
inline Vec3 Scaled(const Vec3& v, double length) {
    Vec3 out;
    return ScaleToLength(out, v, length);
}

// The vector set to a length; (0, 0, 1) for a vector of no length.
inline Vec3 WithLength(const Vec3& v, double length) {
    Vec3 copy = v, out;
    return copy.SetLength(out, length);
}

// The foot of p on the line through a point along a direction.
inline Vec3 Foot(const Vec3& p, const Vec3& through, const Vec3& direction) {
    Vec3 foot;
    ProjectPointToLine(p, through, through + direction, foot);
    return foot;
}

} // namespace polygon_vectors
