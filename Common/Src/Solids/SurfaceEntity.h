// The surface entity (kind 15): a sheet body of the modelling kernel in the drawing.
#pragma once

#include "Foundation/DynArray.h"
#include "Model/DrawingEntity.h"
#include "Solids/SolidEntity.h"

#include <cstdint>

// Minimal until surface entities are built: the kind, the body, the facet state and the edge items that
// the kernel layer reads and writes.
class SurfaceEntity : public DrawingEntity {
public:
    SurfaceEntity();
    // Frees the body through the kernel layer.
    ~SurfaceEntity() override;

    // A copy of the body placed by the transform (none: where it is), with a new id.
    DrawingEntity* Duplicate(const ::Transform* transform) override;
    // Frees the facets and marks the surface as needing faceting; 1.
    int16_t FreeFacets();
    // Facets the body into the face list; true when faceting succeeded.
    bool Facet();
    // Empties the face's facets in the face list (made when missing), with room for the counts; 1.
    int16_t BeginFaceFacets(int32_t faceId, int pointCapacity, int polygonCapacity, int normalCapacity);
    // The display style without its triangle mark (100 or more asks for triangle facets).
    uint8_t GetDisplayStyle() const { return displayStyle >= 100 ? displayStyle - 100 : displayStyle; }

    FaceListClass* faceList = nullptr;
    BODY* body = nullptr; // owned; bound, replaced and freed only by the kernel layer
    uint8_t facetMode = 1;
    uint8_t displayStyle = 0;
    uint8_t reversed = 0; // 1: the sheet is used reversed (its face normals flipped)
    int16_t isoLinesU = 0;
    int16_t isoLinesV = 0;
    DynArray edgeItems{sizeof(BodyEdgeItem), 10};
    // The feature fields the surface sweeps read, as a feature solid keeps them; Minimal until surface
    // entities are built: kept in memory only.
    int32_t refId1 = 0;  // the face id field: a loft's perpendicular flag, a law loft's second edge id
    int32_t refId2 = -1; // the selected-face index field
    int16_t optionWords[4] = {0, 0, 0, 0};
    int32_t faceId = 0; // the skins read its low 16 bits as their perpendicular flag
    Vec3 xAxis{1, 0, 0};
    double paramValues[7] = {0, 0, 0, 0, 0, 0, 0};

    // The parameter record of the boundary item with the index (its key), or null. Minimal until surface
    // entities are built: the records are kept in memory only.
    static SolidParamTable* FindItemParams(SurfaceEntity* surface, int32_t index);
    DynArray itemParams{sizeof(SolidParamTable), 4}; // SolidParamTable values, keyed by item index
};
