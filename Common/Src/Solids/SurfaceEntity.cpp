// The surface entity.
#include "Solids/SurfaceEntity.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisFacets.h"
#include "AcisGEI/AcisTransform.h"
#include "Foundation/Transform.h"
#include "Solids/FaceList.h"
#include "Solids/SolidHistory.h"
#include "Views/FacetSettings.h"

SurfaceEntity::SurfaceEntity() {
    attributes.kind = 15;
}

// Minimal until surface entities are built: the copy holds the body and the common properties only.
DrawingEntity* SurfaceEntity::Duplicate(const ::Transform* transform) {
    auto* copy = new SurfaceEntity;
    copy->attributes.CopyWithNewId(&attributes);
    AcisCopyEntityTo(this, copy, 0);
    if (transform && copy->body)
        AcisTransformEntity(copy, *transform);
    return copy;
}

SurfaceEntity::~SurfaceEntity() {
    AcisDeleteBody(this);
    delete faceList;
}

// Minimal until surface entities are built: it will also free the flat facet caches.
int16_t SurfaceEntity::FreeFacets() {
    if (faceList)
        faceList->FreeFacetData();
    facetMode = 1;
    return 1;
}

// Minimal until surface entities are built: it will also free the flat facet caches.
int16_t SurfaceEntity::BeginFaceFacets(int32_t faceId, int pointCapacity, int polygonCapacity,
                                       int normalCapacity) {
    if (!faceList)
        faceList = new FaceListClass;
    faceList->BeginFace(faceId, pointCapacity, normalCapacity, polygonCapacity);
    return 1;
}

// Minimal until surface entities are built: the surface's own facet modes come with them.
bool SurfaceEntity::Facet() {
    FacetSettings settings;
    GetFacetSettings(this, settings, nullptr);
    if (!faceList)
        faceList = new FaceListClass;
    if (AcisFacetEntity(this, settings, 0, 0) <= 0) {
        FreeFacets();
        return false;
    }
    facetMode = 0;
    return true;
}
