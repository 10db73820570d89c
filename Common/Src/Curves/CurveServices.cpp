// Curve services.
#include "Curves/CurveServices.h"

#include "AcisGEI/AcisCrv.h"
#include "Curves/CircleConstructions.h"
#include "Curves/CircleEntity.h"
#include "Curves/LineEntity.h"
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

// Circles with circles and with straight chains; false when neither curve is a circle or the kernel
// would be needed.
bool IntersectWithCircle(DrawingEntity* a, DrawingEntity* b, Vec3* out, int* count) {
    if (a->Kind() != 10 && b->Kind() != 10)
        return false;
    if (a->Kind() == 10 && b->Kind() == 10) {
        int16_t found = 0;
        Vec3 points[2];
        if (IntersectCircleCircle(static_cast<CircleEntity*>(a), static_cast<CircleEntity*>(b), &found,
                                  points) < 0) {
            // Planes that are not parallel: the kernel intersects the edges.
            int16_t room = 50;
            AcisIntersectCurves(a, b, nullptr, out, &room);
            *count = room;
            return true;
        }
        for (int16_t i = 0; i < found; ++i)
            out[(*count)++] = points[i];
        return true;
    }
    DrawingEntity* other = a->Kind() == 10 ? b : a;
    auto* circle = static_cast<CircleEntity*>(a->Kind() == 10 ? a : b);
    if (other->Kind() != 7 && other->Kind() != 9)
        return false;
    const int32_t n = other->points ? other->pointCount : 0;
    const int32_t step = other->Kind() == 9 && other->attributes.subtype == kLineSegmentPairs ? 2 : 1;
    for (int32_t i = 0; i + 1 < n; i += step) {
        const Vec3 segment[2] = {other->points[i], other->points[i + 1]};
        int16_t found = 0;
        Vec3 points[2];
        IntersectCircleSegment(circle, segment, 0, &found, points);
        for (int16_t k = 0; k < found && *count < 50; ++k)
            out[(*count)++] = points[k];
    }
    return true;
}

} // namespace

void IntersectCurves(DrawingEntity* a, DrawingEntity* b, Vec3* out, int* count) {
    *count = 0;
    if (!a || !b)
        return;
    if (IntersectWithCircle(a, b, out, count))
        return;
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

// Minimal until curve simplification is built: it will fit a line or an arc to the curve; meanwhile
// no curve is simplified.
DrawingEntity* SimplifyCurveToLineOrArc(CurveEntity*, double) {
    return nullptr;
}
