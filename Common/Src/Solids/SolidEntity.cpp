// The solid entity.
#include "Solids/SolidEntity.h"

#include "AcisGEI/AcisBody.h"
#include "Solids/FaceList.h"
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
    delete faceList;
}

// Minimal until solid entities are built: it will also free the flat facet caches.
int16_t SolidEntity::FreeFacets() {
    if (faceList)
        faceList->FreeFacetData();
    facetMode = 1;
    return 1;
}

// Minimal until solid entities are built: it will also free the flat facet caches.
int16_t SolidEntity::BeginFaceFacets(int32_t faceId, int pointCapacity, int polygonCapacity,
                                     int normalCapacity) {
    if (!faceList)
        faceList = new FaceListClass;
    faceList->BeginFace(faceId, pointCapacity, normalCapacity, polygonCapacity);
    return 1;
}
