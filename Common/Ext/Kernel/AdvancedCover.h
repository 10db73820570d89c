// The advanced cover: one smooth spline face spanning a closed circuit of edges, shaped by guide curves and
// points and held to the faces beyond its edges, or a face of a body covered again in place.
#pragma once

#include "Kernel/Entity.h"
#include "Kernel/Outcome.h"

#include <utility>
#include <vector>

// How a covering face meets the face beyond one of its boundary edges: through the edge only (1), or also
// tangent to that face (2). Any other level is taken as 1.
enum acovr_continuity_level { acovr_G0 = 1, acovr_G1 = 2 };

// The constraint of boundary edges: the continuity, the largest distance of the cover from the edge and,
// for tangency, the largest angle (radians) between the cover's normal and the neighbour's.
class acovr_edge_constraint {
public:
    void set_continuity(acovr_continuity_level level) { continuity_ = level; }
    acovr_continuity_level get_continuity() const { return continuity_; }
    void set_position_tolerance(double tolerance) { position_tolerance_ = tolerance; }
    double get_position_tolerance() const { return position_tolerance_; }
    void set_tangent_tolerance(double tolerance) { tangent_tolerance_ = tolerance; }
    double get_tangent_tolerance() const { return tangent_tolerance_; }

private:
    acovr_continuity_level continuity_ = acovr_G0;
    double position_tolerance_ = 0.0001;
    double tangent_tolerance_ = 0.01;
};

// The settings of a cover. Each setter may be left uncalled: the cover then uses the default.
class acovr_options {
public:
    // Recorded and handed back; the cover's shape does not depend on it.
    void set_flattening(double flattening) { flattening_ = flattening; }
    double get_flattening() const { return flattening_; }
    // The most spans of the covering surface in each direction (1 or more).
    void set_max_spans(int spans) { max_spans_ = spans; }
    int get_max_spans() const { return max_spans_; }
    // Curves and points the cover must pass within `tolerance` of: vertices, edges (bare or of bodies) and
    // whole wire bodies (their edges, or their vertices when they have none). The entities are not changed.
    void set_guides(const ENTITY_LIST& guides, double tolerance);
    const ENTITY_LIST& get_guides() const { return guides_; }
    double get_guide_tolerance() const { return guide_tolerance_; }
    // A face whose surface the cover starts from (null: none).
    void set_initial_face(FACE* face) { initial_face_ = face; }
    FACE* get_initial_face() const { return initial_face_; }
    // Gives each edge of the list the constraint; a later call replaces an edge's earlier one.
    void set_boundary_constraints(const ENTITY_LIST& edges, const acovr_edge_constraint& constraint);
    // The constraint given to the edge, or null.
    const acovr_edge_constraint* get_boundary_constraint(const ENTITY* edge) const;

private:
    double flattening_ = 0.0;
    int max_spans_ = 10;
    ENTITY_LIST guides_;
    double guide_tolerance_ = 0.0001;
    FACE* initial_face_ = nullptr;
    std::vector<std::pair<const ENTITY*, acovr_edge_constraint>> constraints_;
};

// Covers the closed circuit of edges that `edge` belongs to (the wire of its wire body, the loop of its
// face, or the bare edge alone when it is closed) with a new bare face in model space, which the caller
// owns. Null options are the defaults.
outcome api_advanced_cover(FACE*& face, EDGE* edge, acovr_options* options = nullptr);
// Covers the circuit of the listed edges, which may come from several bodies and bare edges, with a new
// bare face in model space that the caller owns, without sewing it to anything: the edges' bodies stay as
// they are. An edge with a tangent constraint is held tangent to the face of its own body on it.
outcome api_advanced_cover_no_stitch(FACE*& face, const ENTITY_LIST& edges, acovr_options* options = nullptr);
// Covers the face again in place: the face takes a new spline surface through its own boundary (its outer
// loop bounds the cover, inner loops guide it) and the guides, and keeps its handle, its edges and its
// place in the body, which stays sewn. Null options are the defaults.
outcome api_advanced_cover(FACE* face, acovr_options* options = nullptr);

// How far a face lies from what it should meet along one of its edges: the largest distance and the
// largest angle between the normals (radians), sampled along the edge.
class acovr_gap_report {
public:
    double get_pos_gap() const { return pos_gap_; }
    double get_tan_gap() const { return tan_gap_; }
    // Kernel use.
    void set_gaps(double pos_gap, double tan_gap) {
        pos_gap_ = pos_gap;
        tan_gap_ = tan_gap;
    }

private:
    double pos_gap_ = 0;
    double tan_gap_ = 0;
};

// The gaps along the edge of a body: an edge between two faces measures the two faces' sides of it
// against each other and against the edge; a free edge measures itself against the nearest free edge of
// the body's other faces when one runs alongside it (within a tenth of the edge's length at its middle),
// and has no gap when none does.
outcome acover_report_gaps(EDGE* edge, acovr_gap_report& report);
