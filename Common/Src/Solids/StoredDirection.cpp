// The stored direction vector of surfaces and directed solids.
#include "Solids/StoredDirection.h"

#include "Foundation/Vec3.h"
#include "Model/EntityKinds.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidHistory.h"

namespace {

constexpr int kExtrusionSubtype = 4;

bool IsExtrusion(const DrawingEntity* entity) {
    return entity->attributes.kind == kSolidKind && entity->attributes.subtype == kExtrusionSubtype;
}

// Neither a surface's record nor a container solid's keeps a direction beside the body: both answer the
// x-y plane's normal, the one a surface whose face cannot be evaluated is drawn in.
void SurfaceDirection(DrawingEntity*, Vec3* out) {
    out->Set(0, 0, 1);
}

void ContainerDirection(DrawingEntity*, Vec3* out) {
    out->Set(0, 0, 1);
}

} // namespace

void GetStoredDirection(DrawingEntity* entity, Vec3* out) {
    if (!out)
        return;
    if (!entity) {
        out->Set(0, 0, 1);
    } else if (IsExtrusion(entity)) {
        // The extrusion keeps its direction in values 4 to 6, as its sweep reads it.
        const double* v = static_cast<SolidEntity*>(entity)->paramValues;
        out->Set(v[4], v[5], v[6]);
    } else if (entity->attributes.kind == kSurfaceKind) {
        SurfaceDirection(entity, out);
    } else if (entity->attributes.kind == kSolidKind && entity->attributes.subtype == kContainerSubtype) {
        ContainerDirection(entity, out);
    } else {
        out->Set(0, 0, 1);
    }
}

void SetStoredDirection(DrawingEntity* entity, const Vec3& direction) {
    if (!entity || !IsExtrusion(entity))
        return;
    double* v = static_cast<SolidEntity*>(entity)->paramValues;
    v[4] = direction.x;
    v[5] = direction.y;
    v[6] = direction.z;
}
