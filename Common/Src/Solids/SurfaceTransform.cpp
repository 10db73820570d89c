// The surface's transform and its transformed copies.
#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisTransform.h"
#include "Foundation/Transform.h"
#include "Solids/SurfaceEntity.h"

// Minimal until the surface's transform is built: transformed as any entity.
void SurfaceEntity::Transform(int mode, const ::Transform& transform, void* unused) {
    DrawingEntity::Transform(mode, transform, unused);
}

// Minimal until the surface's transform is built: the body through the kernel's general transform.
int16_t SurfaceEntity::TransformBody(const ::Transform& transform) {
    return body && AcisTransformEntity(this, transform) ? 1 : 0;
}

// Minimal until the surface's transform is built: never exact, so the caller rebuilds.
int16_t SurfaceEntity::TransformFacets(const ::Transform&, bool) {
    return 0;
}

// Minimal until the surface's copies are built: the copy holds the body and the common properties only.
DrawingEntity* SurfaceEntity::Duplicate(const ::Transform* transform) {
    auto* copy = new SurfaceEntity;
    copy->attributes.CopyWithNewId(&attributes);
    copy->attributes.subtype = kSurfacePlain;
    AcisCopyEntityTo(this, copy, 0);
    if (transform && copy->body)
        AcisTransformEntity(copy, *transform);
    return copy;
}

// Minimal until the surface's copies are built: nothing copied, so the copy rebuilds its display data.
int16_t SurfaceEntity::CopyDisplayDataTo(SurfaceEntity*, const ::Transform*) {
    return 0;
}
