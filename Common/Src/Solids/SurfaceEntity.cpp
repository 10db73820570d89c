// The surface entity.
#include "Solids/SurfaceEntity.h"

#include "AcisGEI/AcisBody.h"

SurfaceEntity::SurfaceEntity() {
    attributes.kind = 15;
}

SurfaceEntity::~SurfaceEntity() {
    AcisDeleteBody(this);
}

// Minimal until surface entities are built: it will also delete the per-face facets and the flat caches.
int16_t SurfaceEntity::FreeFacets() {
    facetMode = 1;
    return 1;
}
