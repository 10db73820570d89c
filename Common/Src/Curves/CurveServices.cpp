// Curve services.
#include "Curves/CurveServices.h"

#include "Foundation/Geometry.h"
#include "Model/DrawingEntity.h"

// Minimal until the curve geometry services are built: it will compare edge ids and geometry of the curves.
DrawingEntity* FindMatchingCurve(DrawingEntity*, const DynArray*) {
    return nullptr;
}

namespace {

// Whether the entity is made of straight pieces through its points: a line or polyline of straight
// segments, or a polygon.
bool IsStraightChain(DrawingEntity* entity) {
    if (!entity || entity->pointCount < 2 || !entity->points)
        return false;
    return entity->Kind() == 7 || (entity->Kind() == 9 && entity->attributes.subtype != 2);
}

} // namespace

void IntersectCurves(DrawingEntity* a, DrawingEntity* b, Vec3* out, int* count) {
    *count = 0;
    // Minimal until the curve entities are built: curved pieces will be intersected through the
    // modelling kernel; straight chains are intersected segment by segment here.
    if (!IsStraightChain(a) || !IsStraightChain(b))
        return;
    for (int32_t i = 0; i + 1 < a->pointCount; ++i)
        for (int32_t j = 0; j + 1 < b->pointCount; ++j) {
            Vec3 pair[4] = {a->points[i], a->points[i + 1], b->points[j], b->points[j + 1]};
            Vec3 hit;
            double params[2];
            if (!IntersectSegments(pair, hit, params, 0, 0))
                continue;
            // Both segments must really meet (not only in the plane the solver chose).
            Vec3 onB;
            LerpPoint(params[1], pair[2], pair[3], onB);
            if (PointDistance(hit, onB) > 0.0001)
                continue;
            if (*count < 50)
                out[(*count)++] = hit;
        }
}
