// The solid entity.
#include "Solids/SolidEntity.h"

#include "AcisGEI/AcisBody.h"

SolidEntity::SolidEntity() {
    attributes.kind = 4;
}

SolidEntity::~SolidEntity() {
    AcisDeleteBody(this);
}

// Minimal until solid entities are built: it will also delete the per-face facets and the flat caches.
int16_t SolidEntity::FreeFacets() {
    facetMode = 1;
    return 1;
}
