// The solid entity (kind 4): a drawing entity whose geometry is a body of the modelling kernel.
#pragma once

#include "Foundation/DynArray.h"
#include "Model/DrawingEntity.h"

#include <cstdint>

class BODY;
class FaceListClass;

// One edge of a solid's or surface's body in the kernel's edge order: the edge's id and the ids of the
// faces on either side (0 where there is none).
struct BodyEdgeItem {
    int32_t edgeId;
    int32_t faceIds[2];
};

// Minimal until solid entities are built: the kind, the body, the facet state and the id lists that the
// kernel layer reads and writes.
class SolidEntity : public DrawingEntity {
public:
    SolidEntity();
    // Frees the body through the kernel layer.
    ~SolidEntity() override;

    // Frees the facets and marks the solid as needing faceting; 1.
    int16_t FreeFacets();

    FaceListClass* faceList = nullptr;
    BODY* body = nullptr; // owned; bound, replaced and freed only by the kernel layer
    uint8_t facetMode = 1;
    DynArray edgeIds{4, 10};
    DynArray faceIds{4, 10};
    DynArray edgeItems{sizeof(BodyEdgeItem), 10};
};
