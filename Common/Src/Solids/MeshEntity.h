// The mesh entity (kind 3): a polygon mesh of triangles and quads that the program holds itself, without a
// kernel body; its point, normal and facet arrays are what the exporters take as they are.
#pragma once

#include "Foundation/Vec3.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityKinds.h"

#include <cstdint>
#include <cstdio>

class DynArray;

class MeshEntity : public DrawingEntity {
public:
    // Kind 3, subtype 1, displayed, no arrays, every value zero.
    MeshEntity();
    // A one-facet mesh from 3 or 4 points (three doubles each) and one normal; other counts give an
    // empty mesh. The points are also the entity's vertices.
    MeshEntity(const double* xyz, int count, const Vec3& normal);
    ~MeshEntity() override;

    int16_t WriteData(FILE* file, int16_t encoding, int fileVersion) override;
    int16_t ReadData(FILE* file, int16_t encoding) override;
    void RecordUndo(int itemKind, intptr_t mode) override;
    void AccumulateExtents(int mode, Vec3& minimum, Vec3& maximum) override;
    void Transform(int mode, const ::Transform& transform, void* unused) override;
    DrawingEntity* Duplicate(const ::Transform* transform) override;
    int16_t PickTest(SelectRequest* request, PickBox* box, PickRecord* record) override;
    int16_t Regenerate() override;
    void Draw(int mode) override;
    void Reverse() override;
    // The section polylines of the mesh cut by the plane, appended to `out` (the caller's); 1 when any.
    static int16_t SectionByPlane(DrawingEntity* mesh, const Vec3& point, const Vec3& normal, DynArray* out);

    using DrawingEntity::SetPoints;
    // Count points (three doubles each) stored as floats; a null source only sizes the array. The block,
    // or null when count is not positive or memory is short.
    Vec3f* SetPoints(const double* xyz, int32_t count);
    Vec3f* SetNormals(const double* xyz, int32_t count);
    // Copies count facet records (nothing for a null source or a count below 1).
    void SetFacets(const int32_t* records, int32_t count);
    // Appends a triangle (3 corners) or quad (4), three doubles a corner, with the polygon's normal at
    // every corner. The first call with a reserve count sizes the blocks for that many polygons at once.
    // 1, or 0 when a block could not grow (or when only reserving).
    int16_t AddPolygon(int cornerCount, const double* corners, int32_t reserve);
    // A triangle, and a second one closing the quad unless p3 lies within 0.0001 of p0.
    int16_t AddQuad(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3);
    // Frees the derived buffers of the display; called after every change of the mesh.
    void FreeDisplayBuffers();
    // The counts and arrays agree and every facet index lies inside its array (normal indices only once
    // the mesh has normals).
    bool IsConsistent() const;

    int32_t normalCount = 0;
    int32_t facetCount = 0;
    int32_t meshPointCount = 0;
    uint8_t reversed = 0;
    Vec3f* normals = nullptr;    // owned
    Vec3f* meshPoints = nullptr; // owned
    int32_t* facets = nullptr;   // owned facet records
    int32_t displayCount = 0;
    void* displayBuffers[2] = {nullptr, nullptr}; // derived data of the display, owned
    int16_t samplingLaw = 0;                      // subtype 5: how section curves are sampled
    int16_t options[3] = {0, 0, 0};
    Vec3 direction{0, 0, 0}; // subtype 4: the extrusion vector
    Vec3 secondVector{0, 0, 0};
    // Parameter 1: section curves of a copied subtype-5 mesh; parameter 2: samples (or points) per curve.
    double parameters[7] = {0, 0, 0, 0, 0, 0, 0};
    uint8_t flagByte = 0;

private:
    // Capacities of the three blocks, so that growth one polygon at a time reuses a reserved block.
    int32_t pointCapacity_ = 0;
    int32_t normalCapacity_ = 0;
    int32_t facetCapacity_ = 0;
    // Turns every facet round when the most telling facet's winding disagrees with its normals.
    void MakeWindingAgree();
    // The associative subtypes rebuild their grid from their linked curves; a mesh whose inputs are gone
    // keeps the grid it has.
    int16_t RegenerateStrip();
    int16_t RegenerateSections();
    void TransformArrays(const ::Transform& transform);
};

// The grid of (rows + 1) x (columns + 1) points (three doubles each, row by row) and optional normals
// becomes the mesh's points and quads; a quad with two coinciding neighbouring corners becomes a triangle.
// Normal mode 1: one normal per point; else each quad takes the normal of its first corner. Winding 1 runs
// e, e+1, e+w+1, e+w; winding 0 the other way. 1, or 0 when memory is short.
int16_t MeshFromGrid(MeshEntity* mesh, int rows, int columns, const double* points, const double* normals,
                     int normalMode, int winding);
// Per-point normals: the normals of the facet corners at each point, those within the angle (degrees)
// of the first left out, averaged.
void SmoothMeshNormals(MeshEntity* mesh, double angle);
// Whether the triangle's plane faces the same way as the mean of its corner normals.
bool IsFacetWindingConsistent(const Vec3f* corners, const Vec3f* normals);
// The inline arrays of a mesh or old surface record; 1, or 0 when an array cannot be allocated. The outputs
// are null when any count is 0.
int16_t ReadFacetArrays(FILE* file, int16_t encoding, int32_t pointCount, int32_t normalCount,
                        int32_t facetCount, Vec3f** points, Vec3f** normals, int32_t** facets);
