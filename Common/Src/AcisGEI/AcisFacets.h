// Facets of the kernel bodies that solids and surfaces carry: the program's mesh manager that copies each
// face's nodes and polygons into the entity's face list, the refinements that steer the faceter, and the
// raw facet output.
#pragma once

#include "Foundation/DynArray.h"

#include <cstdint>
#include <cstdio>
#include <memory>

class DrawingEntity;
class ENTITY;
class FacetBatch;
class REFINEMENT;
struct FacetSettings;
struct Vec3f;

extern REFINEMENT* gBodyRefinement;
extern REFINEMENT* gSplineFaceRefinement;
extern int32_t gFacetFaceId;

// 1 makes the program's mesh manager and the two refinements the kernel's, 0 takes them away; 1.
int16_t AcisCreateMeshManager(int16_t on);
// Facets the entity's body into its face list; the polygon count (0 when nothing was faceted), the node
// count through `nodeCount`. With countOnly only the counts are made.
int32_t AcisFacetEntity(DrawingEntity* entity, const FacetSettings& settings, int16_t countOnly,
                        int16_t triangles, int32_t* nodeCount = nullptr);
// The bodies of many solids and surfaces meshed at once on all cores, ahead of their faceting: each entity
// added is meshed as AcisFacetEntity would mesh it with the same settings, and its next AcisFacetEntity
// hands out those same triangles without meshing again. Faceting still goes one entity at a time, since
// it fills the entities' face lists.
class AcisFacetBatch {
public:
    AcisFacetBatch();
    ~AcisFacetBatch();
    // Notes the entity's body with the refinements the settings give; false when it is left out (no
    // body, or a body that shares its faces with one added before).
    bool Add(DrawingEntity* entity, const FacetSettings& settings, int16_t triangles);
    // Meshes the bodies added on `threads` threads besides the caller's (-1: one a core); nothing while
    // memory runs short.
    void Mesh(int threads = -1);

private:
    std::unique_ptr<FacetBatch> batch_;
};

// Sets the body's refinements from the settings; 1.
int16_t AcisSetRefinement(ENTITY* body, const FacetSettings& settings, int16_t triangles);
// Runs the faceter over the body for the entity; the polygon count.
int32_t AcisFacetBody(DrawingEntity* entity, ENTITY* body, int16_t countOnly, int32_t* nodeCount = nullptr);
// Discards the kernel's kept facets of a solid's or surface's body.
void AcisDeleteFacets(DrawingEntity* entity);
// Facets the kernel entities of the entities and writes them as raw triangles; the sum of the facet
// counts, the number of kernel entities written through `bodyCount`.
int32_t AcisWriteRawFacets(const DynArray& entities, FILE* file, int32_t* bodyCount = nullptr);
Vec3f& AddVec3f(Vec3f& out, const Vec3f& a, const Vec3f& b);
