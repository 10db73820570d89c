// The surface entity.
#include "Solids/SurfaceEntity.h"

#include "AcisGEI/AcisBody.h"
#include "Solids/FaceList.h"

SurfaceEntity::SurfaceEntity() {
    attributes.kind = 15;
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
