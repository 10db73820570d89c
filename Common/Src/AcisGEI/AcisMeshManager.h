// The program's receiver of the kernel's facets: nodes and polygons of each face go into the face list
// of the solid or surface being faceted.
#pragma once

#include "Kernel/Facet.h"

#include <cstdint>

class DrawingEntity;

class MeshManager : public MESH_MANAGER {
public:
    ~MeshManager() override = default;
    void begin_mesh_output(ENTITY* faceted, ENTITY* application, ENTITY* format) override;
    void announce_counts(int polygons, int nodes, int polygonNodes) override;
    logical need_indexed_polygons() override { return 1; }
    void* announce_indexed_node(int node, const SPApar_pos& uv, const SPAposition& position,
                                const SPAunit_vector& normal) override;
    void start_indexed_polygon(int polygon, int corners, int share) override;
    void announce_indexed_polynode(int polygon, int corner, void* node) override;
    void end_indexed_polygon(int polygon) override;
    logical need_global_indexed_polygons() override { return 0; }
    logical need_precount_of_global_indexed_polygons() override { return 1; }

    // Stops storing for the rest of the run and ends the faceter with the kernel's error.
    void Abort();

    DrawingEntity* entity = nullptr;
    int16_t countOnly = 0;
    int16_t aborted = 0;
    int32_t polygonTotal = 0;
    int32_t nodeTotal = 0;
    int32_t nodeBase = 0;
    int32_t polygonNodes[256] = {};
    int32_t polygonNodeCount = 0;
    int16_t faceSkipped = 0;
};

extern MeshManager* gMeshManager;
