// Faceting: refinements that steer it and the mesh manager through which the faceter hands each face's
// nodes and polygons to the program.
#pragma once

#include "Kernel/Entity.h"
#include "Kernel/Outcome.h"

#include <cstdio>
#include <memory>

// How faces are split into polygons. This kernel always hands out triangles; the mode is kept.
enum AF_TRIANG_MODE { AF_TRIANG_NONE = 0, AF_TRIANG_ALL = 1, AF_TRIANG_FRINGE_1 = 2, AF_TRIANG_FRINGE_2 = 3 };
// Whether a grid is laid over faces before they are split. Kept, not used by this kernel's faceter.
enum AF_GRID_MODE { AF_GRID_NONE = 0, AF_GRID_INTERIOR = 1, AF_GRID_ONE_DIR = 2, AF_GRID_TO_EDGES = 3 };

// Tolerances of a faceting. A value of 0 or below means "not used".
class REFINEMENT : public ENTITY {
public:
    REFINEMENT();
    ~REFINEMENT() override;
    KERNEL_IDENTITY(REFINEMENT, ENTITY, 1, REFINEMENT_TYPE, "refinement")
    // Largest angle between the normals of a facet's corners, in degrees.
    void set_normal_tol(double degrees) { normal_tol_ = degrees; }
    // Largest distance between a facet and its surface.
    void set_surface_tol(double tol) { surface_tol_ = tol; }
    // Longest facet edge.
    void set_max_edge_length(double length) { max_edge_length_ = length; }
    void set_grid_aspect_ratio(double ratio) { grid_aspect_ratio_ = ratio; }
    void set_grid_mode(AF_GRID_MODE mode) { grid_mode_ = mode; }
    void set_triang_mode(AF_TRIANG_MODE mode) { triang_mode_ = mode; }
    void set_max_grid_lines(int lines) { max_grid_lines_ = lines; }
    double get_normal_tol() const { return normal_tol_; }
    double get_surface_tol() const { return surface_tol_; }
    double get_max_edge_length() const { return max_edge_length_; }
    double get_grid_aspect_ratio() const { return grid_aspect_ratio_; }
    AF_GRID_MODE get_grid_mode() const { return grid_mode_; }
    AF_TRIANG_MODE get_triang_mode() const { return triang_mode_; }
    int get_max_grid_lines() const { return max_grid_lines_; }

private:
    double normal_tol_ = 15;
    double surface_tol_ = -1;
    double max_edge_length_ = 0;
    double grid_aspect_ratio_ = 0;
    AF_GRID_MODE grid_mode_ = AF_GRID_NONE;
    AF_TRIANG_MODE triang_mode_ = AF_TRIANG_ALL;
    int max_grid_lines_ = 300;
};

// The program's receiver of facets. For each face the faceter calls, in this order: begin_mesh_output
// (the face), announce_counts, announce_indexed_node for every node (its answer is the node's handle),
// then for every polygon start_indexed_polygon, announce_indexed_polynode for each corner (with the
// node's handle) and end_indexed_polygon, and last end_mesh_output. Positions and normals are those of
// the untransformed body; polygons wind counter-clockwise seen from outside. A callback may stop the
// faceting with sys_error: api_facet_entity then fails with that error.
class MESH_MANAGER {
public:
    virtual ~MESH_MANAGER();
    virtual void begin_mesh_output(ENTITY* faceted, ENTITY* application, ENTITY* format);
    virtual void end_mesh_output(ENTITY* faceted, ENTITY* application, ENTITY* format);
    virtual void announce_counts(int polygons, int nodes, int polygon_nodes);
    virtual logical need_indexed_polygons();
    virtual void* announce_indexed_node(int node, const SPApar_pos& uv, const SPAposition& position,
                                        const SPAunit_vector& normal);
    virtual void start_indexed_polygon(int polygon, int corners, int share = -2);
    virtual void announce_indexed_polynode(int polygon, int corner, void* node);
    virtual void end_indexed_polygon(int polygon);
    virtual logical need_global_indexed_polygons();
    virtual logical need_precount_of_global_indexed_polygons();
};

outcome api_create_refinement(REFINEMENT*& refinement);
// The refinement used for entities that have none of their own (null: the kernel's defaults).
outcome api_set_default_refinement(REFINEMENT* refinement);
// Attaches a refinement to a body or face (null detaches); with `apply_to_descendants` also to each face.
outcome api_set_entity_refinement(ENTITY* entity, REFINEMENT* refinement, logical apply_to_descendants = 0);
// The mesh manager that receives facets (null: facets are made and kept, nothing is announced).
outcome api_set_mesh_manager(MESH_MANAGER* manager);
// Facets a body or a face and hands the facets to the mesh manager.
outcome api_facet_entity(ENTITY* entity);
// Drops the facets that the kernel keeps on a body or face.
outcome api_delete_entity_facets(ENTITY* entity, logical delete_vertex_normals = 0);

// Meshes many bodies at once, on all cores. Each body added is meshed as api_facet_entity would mesh it
// with the refinements in force when it was added; its next api_facet_entity, with the same refinements
// and the body unchanged, hands out those same triangles without meshing again. A body that shares faces,
// edges or vertices with one added before is left to api_facet_entity, since the mesher writes to them.
class FacetBatch {
public:
    FacetBatch();
    ~FacetBatch();
    FacetBatch(const FacetBatch&) = delete;
    FacetBatch& operator=(const FacetBatch&) = delete;
    // Notes the body with its refinements as they are now; false when it is left out.
    bool add(ENTITY* body);
    // Meshes the bodies added, on `threads` threads besides the caller's (-1: one a core), and empties the
    // batch. The user's interrupt is polled between bodies; once it stops the work, the bodies not yet
    // meshed are left to api_facet_entity.
    void mesh(int threads = -1);

private:
    struct Jobs;
    std::unique_ptr<Jobs> jobs_;
};

// Facets a body (or face) with the refinements in force and keeps the facets on it, without announcing
// them; answers the number of facets (0 when it could not be faceted).
int FacetEntity(ENTITY* entity, logical need_uv = 0, int* polygons = nullptr, int* nodes = nullptr);
// Writes the kept facets of the listed bodies as raw triangles in model space, one a line of nine numbers
// (the three corners' x y z) with CR LF line ends; answers the number of triangles written.
int WriteRAWEntityFacets(const ENTITY_LIST& list, FILE* file);
