// The surface point and normal of a solid's or surface's face nearest a position.
#include "Solids/SolidServices.h"

#include "AcisGEI/AcisPick.h"
#include "Foundation/Vec3.h"

int16_t PickPointNormal(DrawingEntity* entity, const Vec3& position, Vec3* point, Vec3* normal) {
    if (!entity)
        return 0;
    Vec3 found{0, 0, 0};
    double u = 0, v = 0;
    int32_t faceId = -1;
    if (!AcisPickEntity(entity, position, found, &u, &v, &faceId))
        return 0;
    Vec3 at{0, 0, 0}, n{0, 0, 1};
    if (!AcisEvalEntityFace(entity, faceId, u, v, at, n))
        return 0;
    if (point)
        *point = found;
    if (normal)
        *normal = n;
    return 1;
}
