// Picking a surface and the control net of a plain surface.
#include "AcisGEI/AcisPick.h"
#include "Solids/SurfaceEntity.h"

// Minimal until the surface's pick test is built: picked as any entity.
int16_t SurfaceEntity::PickTest(SelectRequest* request, PickBox* box, PickRecord* record) {
    return DrawingEntity::PickTest(request, box, record);
}

// Minimal until the point under the cursor is built: the nearest face point, without its normal.
int16_t SurfaceEntity::PointUnderCursor(SurfaceEntity* surface, const Vec3& pickPoint, Vec3* point, Vec3*) {
    if (!surface || !point)
        return 0;
    double u = 0, v = 0;
    int32_t faceId = 0;
    return AcisPickEntity(surface, pickPoint, *point, &u, &v, &faceId) ? 1 : 0;
}

// Minimal until the edge-curve pick is built: no edge curve is hit.
int16_t SurfaceEntity::PickEdgeCurves(DrawingEntity*, SelectRequest*, PickBox*, PickRecord*) {
    return 0;
}

// Minimal until the control net is built: no grid is loaded.
int16_t SurfaceEntity::LoadControlPoints() {
    return body ? 1 : 0;
}

// Minimal until the control net is built: nothing to apply.
int16_t SurfaceEntity::ApplyControlPoints() {
    return 0;
}
