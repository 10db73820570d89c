// Blends: round and chamfer marks set on the edges (and corner marks on the vertices) of a body, the graph
// of marked edges that meet, and fixing a graph into the body in one go; the radius and cross-section
// objects the marks are made from; and the direct rounds and chamfers of a list of edges.
//
// What the engine cannot do is approximated, and said here: a round whose two sides differ takes their
// mean radius; corner marks and setbacks are recorded, the corners being the engine's own fills; the
// engine blends a whole chain of tangent edges once one of them is blended. An elliptic round is cut as
// the region between the edge and a surface swept by quarter ellipses tangent to both faces (convex edges
// only, unrotated); a radius along a spline is read from the spline as (fraction along the edges, radius);
// a blend held by a holdline is not available; a cross blend rounds the seam edges where the two entities
// meet (see api_set_ee_cr_blend).
#pragma once

#include "Kernel/Api.h"

#include <vector>

// The shape of a blend's cross-section. Form 3 is the circular round; the marks record the form.
class var_cross_section {
public:
    explicit var_cross_section(int form = 3, double first = 0.0, double second = 0.0)
        : form_(form), first_(first), second_(second) {}
    int form() const { return form_; }
    double first() const { return first_; }
    double second() const { return second_; }

private:
    int form_;
    double first_;
    double second_;
};

// How a blend's size runs along its edges. Made by the api_make_radius_ calls; the caller deletes it (a
// mark keeps a copy of what it needs).
class var_radius {
public:
    enum Kind {
        kLinear,     // from `start` at the first end of the edges to `end` at the last (constant when equal)
        kPositions,  // through `radii` at `positions` along the calibration curve
        kParameters, // through `radii` at `params` of the calibration curve
        kFixedWidth, // a round whose contact lines stay `width` apart
        kFractions,  // through `radii` at `params`, fractions 0 ... 1 of the way along the blended edges
        kElliptic,   // an ellipse of semi-axes `start` to `end` on the edge's first face, `other_start` to
                     // `other_end` on the other, each running linearly from one end of each edge to the other
    };
    Kind kind = kLinear;
    double start = 0.0;
    double end = 0.0;
    double width = 0.0;
    double other_start = 0.0;
    double other_end = 0.0;
    std::vector<SPAposition> positions;
    std::vector<double> params;
    std::vector<double> radii;
};

// A round from `left_start` to `left_end` on the left of the edges and `right_start` to `right_end` on
// the right. Equal sides make a round whose radius runs linearly from start to end; a right side of zero
// is taken as the left one; other unequal sides become one round of their mean radius. Both outputs get
// `left` gets the new object (the caller deletes it), `right` is set to null.
outcome api_make_radius_rnd_chamfer(double left_start, double left_end, double right_start, double right_end,
                                    var_radius*& left, var_radius*& right);
// A radius through the radii at the positions (model space, near the calibration curve); `reserved1`
// and `reserved2` are accepted.
outcome api_make_radius_pos_rads(const curve* calibration, int count, const SPAposition positions[],
                                 const double radii[], var_radius*& radius, void* reserved1 = nullptr,
                                 void* reserved2 = nullptr);
// A radius through the radii at parameters of the calibration curve (the curve later passed with it).
outcome api_make_radius_param_rads(int count, const double params[], const double radii[],
                                   var_radius*& radius);
// A round whose contact lines stay `width` apart: its radius at each place is width / (2 sin(phi / 2)),
// phi the angle between the two faces' normals there.
outcome api_make_radius_fixed_width(double width, var_radius*& radius);

// A round of one radius.
outcome api_make_radius_constant(double radius, var_radius*& made);
// A round whose radius runs linearly from `start` at the first end of the edges to `end` at the last.
outcome api_make_radius_two_ends(double start, double end, var_radius*& made);
// An elliptic round: the semi-axis on the edge's first face from `first_start` to `first_end`, on the
// other face from `second_start` to `second_end`. Rotated ellipses (angles other than 0) are not
// available; `flag` is accepted.
outcome api_make_radius_rot_ellipse(double first_start, double first_end, double second_start,
                                    double second_end, double start_angle, double end_angle, int flag,
                                    var_radius*& made);
// A radius read from the spline: each point (x, y) of it gives the radius y at the fraction of the way
// along the blended edges that x has of the way from the spline's smallest x to its largest (sampled at
// 33 parameters). Every y must be above 0. `reserved1` and `reserved2` are accepted.
outcome api_make_radius_spline_rad(bs3_curve spline, var_radius*& made, void* reserved1 = nullptr,
                                   int reserved2 = 0);

// The curve the edges run along one after another (they must join end to end, in list order), a free
// copy the caller deletes; `first` and `last` are the list's first and last edge. A single edge gives a
// copy of its own curve (an ellipse for a circle); several give a spline through them.
outcome api_smooth_edges_to_curve(const ENTITY_LIST& edges, curve*& calibration, EDGE*& first, EDGE*& last);
inline bool is_ELLIPSE(const curve* c) {
    return c && c->type() == ellipse_type;
}

// The identities of the blend marks: system attributes, of them the blends, and of those the face-face
// mark of an edge (every round and chamfer mark) and the corner mark of a vertex. find_attrib(edge,
// ATTRIB_SYS_TYPE, ATTRIB_BLEND_TYPE, ATTRIB_FFBLEND_TYPE) finds an edge's mark.
constexpr int ATTRIB_SYS_TYPE = 900;
constexpr int ATTRIB_BLEND_TYPE = 901;
constexpr int ATTRIB_VBLEND_TYPE = 902;
constexpr int ATTRIB_FFBLEND_TYPE = 903;

class ATTRIB_SYS : public ATTRIB {
public:
    explicit ATTRIB_SYS(ENTITY* owner) : ATTRIB(owner) {}
    KERNEL_IDENTITY(ATTRIB_SYS, ATTRIB, 2, ATTRIB_SYS_TYPE, "attrib_sys")
};

class ATTRIB_BLEND : public ATTRIB_SYS {
public:
    explicit ATTRIB_BLEND(ENTITY* owner) : ATTRIB_SYS(owner) {}
    KERNEL_IDENTITY(ATTRIB_BLEND, ATTRIB_SYS, 3, ATTRIB_BLEND_TYPE, "attrib_blend")
};

// What a blend mark on an edge holds: a round (its radius copied from the var_radius, with the
// calibration curve's range for parameter radii) or a chamfer (its two ranges), and the values recorded.
class ATTRIB_FFBLEND : public ATTRIB_BLEND {
public:
    explicit ATTRIB_FFBLEND(ENTITY* owner) : ATTRIB_BLEND(owner) {}
    KERNEL_IDENTITY(ATTRIB_FFBLEND, ATTRIB_BLEND, 4, ATTRIB_FFBLEND_TYPE, "attrib_ffblend")

    bool chamfer = false;
    var_radius radius; // a round's radius
    double calibration_lo = 0.0, calibration_hi = 1.0;
    SPAposition calibration_start; // where the calibration curve starts, model space
    double left_range = 0.0;       // a chamfer's distance on the edge's first face
    double right_range = 0.0;      // and on its other face
    // Recorded as given: cross-section form, setbacks and the further values of the call, and the edge
    // given as the blend's reference (a guide or a holdline's edge).
    int cross_section_form = 0;
    double values[6] = {0, 0, 0, 0, 0, 0};
    int flags[2] = {0, 0};
    EDGE* reference_edge = nullptr;
    // Set by a cross blend, whose next call on the body takes these marks away.
    bool cross = false;
};
// The blend mark of an edge, or null.
ATTRIB_FFBLEND* find_blend_attrib(const ENTITY* edge);

// A corner mark on a vertex: recorded with the corner's values; the engine fills the corner itself.
class ATTRIB_VBLEND : public ATTRIB_BLEND {
public:
    explicit ATTRIB_VBLEND(ENTITY* owner) : ATTRIB_BLEND(owner) {}
    KERNEL_IDENTITY(ATTRIB_VBLEND, ATTRIB_BLEND, 4, ATTRIB_VBLEND_TYPE, "attrib_vblend")
    bool automatic = false;
    double bulge = 0.0;
    double setback = 0.0;
    int continuity = 0;
    int property = 0;
};
ATTRIB_VBLEND* find_vblend_attrib(const ENTITY* vertex);

// Sets a round mark on every edge of the list (replacing any mark it had). The radius (the left one;
// `right`, the cross section, the calibration curve and the first and last edge are recorded or used to
// place positional radii); the further values and the reference edge are recorded.
outcome api_set_abh_blends(const ENTITY_LIST& edges, const var_radius* left, const var_radius* right,
                           const var_cross_section* section, const curve* calibration, EDGE* first,
                           EDGE* last, void* reserved1, void* reserved2, int start_stop, int end_stop,
                           double start_setback, double end_setback, EDGE* reference_edge,
                           double start_setback_diff, double end_setback_diff, int start_setback_diff_set,
                           int end_setback_diff_set, double start_stop_distance, double end_stop_distance);
// Constant rounds: the mean of the left and right radius (the usual call gives both alike), or, when both
// are 0, the first value (the call of one radius); the setbacks and flags are recorded.
outcome api_set_const_rounds(const ENTITY_LIST& edges, double offset, double left_radius, double right_radius,
                             double start_setback, double end_setback, int start_setback_diff_set,
                             int end_setback_diff_set, double start_setback_diff, double end_setback_diff,
                             int reserved);
// Constant chamfers: `left_range` on the edge's first face, `right_range` on the other; the setbacks and
// the rest are recorded.
outcome api_set_const_chamfers(const ENTITY_LIST& edges, double left_range, double right_range,
                               double start_setback, double end_setback, double start_setback_diff,
                               double end_setback_diff, int start_setback_diff_set, int end_setback_diff_set,
                               double left_thumbweight, double right_thumbweight);
// Corner marks: a bulge and setback (continuity and property recorded), or one left to the engine.
outcome api_set_vblend(VERTEX* vertex, double setback, double bulge, int continuity, int property);
outcome api_set_vblend_auto(VERTEX* vertex, double setback, int continuity, int property);
// Corner marks on every vertex of the list with the setback and bulge; `reserved` is accepted.
outcome vertex_blends(const ENTITY_LIST& vertices, double setback, double bulge, int reserved);

// How two faces meet along an edge, as bl_edge_mid_convex answers; a cross blend asks for one of them.
enum bl_convexity { bl_convexity_unset = 0, bl_convex = 1, bl_concave = 2 };

// A cross blend between two entities of the body (each a face, or an edge standing for its faces): round
// marks of the radius on the seam edges between a face of the first and a face of the second whose
// faces meet as `convexity` says (unset: either way). With a help point (model space) only the seam edges
// joined end to end with the one nearest it are marked, else all. When no edge joins the two, the faces
// of a body without solids (sheets put together, not united) are first split where they cross and, at
// each seam, of the pieces on either side of the other sheet the ones kept that make the seam concave
// (the side both normals face) or convex (the side they face away from) as asked; the body takes that
// change only with the marks. The marks of an earlier cross blend on the body are taken away. Fails when no
// seam of the kind is found.
outcome api_set_ee_cr_blend(BODY* body, ENTITY* first, ENTITY* second, bl_convexity convexity,
                            const SPAposition* help, double radius);

// A new sheet body of the blend faces that fixing the marked edges of the list would make, the body of
// the edges left as it was (the sheet takes its placement).
outcome api_make_blend_sheet(const ENTITY_LIST& edges, BODY*& sheet);

// A round held by holdlines: not available in this kernel (the caller measures the radii instead).
outcome api_blend_holdline(const ENTITY_LIST& edges, const ENTITY_LIST& holdlines, logical start_stop,
                           logical end_stop);

// Appends to `graph` the marked edges connected to the edge through shared vertices (the edge first, each
// once) and the marked vertices among them. Fails for an edge without a mark.
outcome api_blend_graph(EDGE* edge, ENTITY_LIST& graph);
// The same from a marked vertex: the vertex, then the graph of the first marked edge that meets there.
outcome api_blend_graph(VERTEX* vertex, ENTITY_LIST& graph);
// Makes every marked edge of the list (a body in the list stands for all its marked edges) into its round
// or chamfer in one operation of the engine: the faces beside keep their handles, the blend faces are new
// and the blended edges die. A failure leaves the body and every mark as they were.
outcome api_fix_blends(const ENTITY_LIST& graph);

// Rounds the edges with one radius, at once.
outcome api_blend_edges(const ENTITY_LIST& edges, double radius);
// Chamfers the edges at once: `left_range` on each edge's first face, `right_range` (negative: the same)
// on the other.
outcome api_chamfer_edges(const ENTITY_LIST& edges, double left_range, double right_range = -1.0);
// Chamfers the edges at once with ranges from the start to the end of each edge. Ranges that change along
// the edge run linearly from start to end: the part between the edge and the lines across its faces at
// those ranges is cut away (exact for a straight edge between planes, else through 17 sections). A range
// of 0 or less fails; the setbacks are accepted.
outcome api_abh_chamfer_edges(const ENTITY_LIST& edges, double left_start, double right_start,
                              double left_end, double right_end, double start_setback, double end_setback);

// How the two faces meet at the edge's middle: 1 convex, 2 concave, 0 smoothly or for an edge without
// two faces.
int bl_edge_mid_convex(EDGE* edge);
