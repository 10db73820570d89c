// The solid entity.
#include "Solids/SolidEntity.h"

#include "AcisGEI/AcisBody.h"
#include "Views/CoordSystem.h"

SolidEntity::SolidEntity() {
    attributes.kind = 4;
    xAxis.Set(1, 0, 0);
    yAxis.Set(0, 1, 0);
    if (gCurrentCoordSystem) {
        gCurrentCoordSystem->GetXAxis(xAxis);
        gCurrentCoordSystem->GetYAxis(yAxis);
    }
}

SolidEntity::~SolidEntity() {
    AcisDeleteBody(this);
}

// Minimal until solid entities are built: it will also delete the per-face facets and the flat caches.
int16_t SolidEntity::FreeFacets() {
    facetMode = 1;
    return 1;
}
