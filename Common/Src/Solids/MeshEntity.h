// The mesh entity (kind 3): a polygon mesh of triangles and quads that the program holds itself, without a
// kernel body; its point, normal and facet arrays are what the exporters take as they are.
#pragma once

#include "Foundation/Vec3.h"
#include "Model/DrawingEntity.h"

#include <cstdint>

// Minimal until the mesh entity is built: the kind with its three arrays, their setters and the reversed
// flag; its record, drawing, picking, editing and associative subtypes come with it.
class MeshEntity : public DrawingEntity {
public:
    // Kind 3, subtype 1, no arrays.
    MeshEntity();
    ~MeshEntity() override;

    using DrawingEntity::SetPoints;
    // Count points (three doubles each) stored as floats; a null source only sizes the array. The block,
    // or null when count is not positive or memory is short.
    Vec3f* SetPoints(const double* xyz, int32_t count);
    Vec3f* SetNormals(const double* xyz, int32_t count);
    // Copies count facet records (nothing for a null source or a count below 1).
    void SetFacets(const int32_t* records, int32_t count);

    int32_t normalCount = 0;
    int32_t facetCount = 0;
    int32_t meshPointCount = 0;
    uint8_t reversed = 0;
    // The point grid of a subtype-6 mesh: rows and columns, kept as reals.
    double gridRows = 0;
    double gridColumns = 0;
    Vec3f* normals = nullptr;    // owned
    Vec3f* meshPoints = nullptr; // owned
    int32_t* facets = nullptr;   // owned facet records
};
