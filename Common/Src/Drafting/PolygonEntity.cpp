// The polygon entity.
#include "Drafting/PolygonEntity.h"

#include "Foundation/Memory.h"
#include "Foundation/Vec3.h"

#include <cmath>

// Minimal until polygon outlines are built: it will follow the polygon's subtype; meanwhile the outline is
// the polygon's own points.
int16_t PolygonEntity::GetOutlinePoints(const Vec3*, int32_t* count, Vec3** out) {
    *count = 0;
    *out = nullptr;
    if (!points || pointCount <= 0)
        return 0;
    const Vec3& first = points[0];
    const Vec3& last = points[pointCount - 1];
    const bool open = std::fabs(first.x - last.x) >= 1e-6 || std::fabs(first.y - last.y) >= 1e-6 ||
                      std::fabs(first.z - last.z) >= 1e-6;
    const int32_t n = pointCount + (open ? 1 : 0);
    *out = static_cast<Vec3*>(AllocBlock(sizeof(Vec3) * n));
    if (!*out)
        return 0;
    for (int32_t i = 0; i < pointCount; ++i)
        (*out)[i] = points[i];
    if (open)
        (*out)[n - 1] = first;
    *count = n;
    return 1;
}

// Minimal until polygon outlines are built: it will give the outline curves of subtypes 2 to 4.
int32_t PolygonEntity::GetOutlineCurves(DynArray*) {
    return 0;
}
