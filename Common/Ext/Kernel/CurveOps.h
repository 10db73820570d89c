// Curve edges the kernel makes from numbers (helices, springs, spirals) and the questions and cuts asked of
// curve edges: faceting, intersections, splitting, circle data and smoothness.
#pragma once

#include "Kernel/Entity.h"
#include "Kernel/Law.h"
#include "Kernel/Outcome.h"

// A helix about the axis from `axis_start` to `axis_end`, starting `radius` from the axis in the direction
// of the part of `start_dir` perpendicular to it, rising `thread_distance` per turn; it turns
// anticlockwise about the axis direction when `right_handed` is set.
outcome api_edge_helix(const SPAposition& axis_start, const SPAposition& axis_end, const SPAvector& start_dir,
                       double radius, double thread_distance, logical right_handed, EDGE*& helix);

// A spring on the cone about the axis through `axis_point` along `axis_vector`, whose radius grows by
// tan(taper_angle) per unit of height, starting at `start_position` (its distance from the axis is the
// start radius). Section i turns by rotation_angles[i] (radians) rising thread_distances[i] per turn;
// `transition_heights` and `transition_angles` are accepted and take no part between the sections.
outcome api_edge_spring_taper(const SPAposition& axis_point, const SPAvector& axis_vector,
                              const SPAposition& start_position, double taper_angle, logical right_handed,
                              int helix_count, const double thread_distances[],
                              const double rotation_angles[], const double transition_heights[],
                              const double transition_angles[], EDGE*& spring);

// A flat spiral about `centre` in the plane normal to `normal`: it starts along `start_dir` at
// `start_radius` (a negative one: the length of `start_dir`) and moves out by `width` per turn over
// `angle` radians.
outcome api_edge_spiral(const SPAposition& centre, const SPAunit_vector& normal, const SPAvector& start_dir,
                        double width, double angle, logical right_handed, double start_radius, EDGE*& spiral);

// Points along the curve between the parameters, closer together where it turns: neighbouring chords
// differ in direction by at most `max_angle` degrees, and with a tolerance above 0 no chord lies farther
// than it from the curve; `max_length` is accepted. At most `max_points` points and
// their parameters are written (either array may be null); `count` gets the number the curve needs,
// which may be more than were written. Points are in the
// curve's own coordinates.
outcome api_facet_curve(const curve& crv, double start, double end, double tolerance, double max_length,
                        double max_angle, int max_points, int& count, SPAposition points[], double params[]);
// The fixed-size form: chords no farther than `tolerance` from the curve, at most `max_points` points.
outcome api_facet_curve(const curve& crv, double start, double end, double tolerance, int max_points,
                        int& count, SPAposition points[], double params[]);

// One crossing of two curves; the caller releases each node with delete.
struct curve_curve_int {
    curve_curve_int* next = nullptr;
    SPAposition int_point;
    double param1 = 0;
    double param2 = 0;
};
// The points where the two edges' curves meet, in order along the first; with `bounded` only within
// the edges' ranges. Points are placed by the edges' bodies.
outcome api_intersect_curves(EDGE* edge1, EDGE* edge2, logical bounded, curve_curve_int*& intersections);

// Splits a bare edge where it passes nearest the point (`split_point` given) or where `split_edge` crosses
// it; the pieces, in order along the edge, become new bare edges added to `new_edges`, and the edge itself
// stays as it was. A point at an end makes no split and no pieces.
outcome api_split_curve(EDGE* edge, const SPAposition* split_point, EDGE* split_edge, ENTITY_LIST& new_edges);

// Circle or ellipse data of an edge on one (KERN_WRONG_TYPE otherwise), in the curve's own coordinates:
// the parameter range is the edge's along its curve.
outcome api_get_ellipse_parameters(EDGE* edge, SPAposition& centre, SPAunit_vector& normal,
                                   SPAvector& major_axis, double& radius_ratio, double& start_param,
                                   double& end_param);

// A place where the curve is less than smooth: kind 0 a corner (the direction jumps), 1 a kink in
// curvature only. The caller releases each node with delete.
struct curve_irregularities {
    int type = 0;
    double param = 0;
    curve_irregularities* next = nullptr;
};
// The irregularities of the edge's curve in order along it; null when it is smooth.
outcome api_check_cur_smoothness(EDGE* edge, curve_irregularities*& list);

// The curve a vector law of one variable traces from `start` to `end`, sampled and fitted to within 1e-6.
// `law_number` and `other_laws` are accepted.
outcome api_edge_law(law* curve_law, double start, double end, EDGE*& edge, int law_number = 0,
                     law** other_laws = nullptr);

// The points of the B-spline where a line from `point` touches it, seen along `normal` (the roots of
// ((C(t) - point) x C'(t)) . normal, found by sampling and Newton steps), in order along it; at most
// `max_points` into `points`, their number in `count`. 1 when the search ran, 0 for bad input.
int bs3_curve_line_tan_pt_crv(const SPAposition& point, bs3_curve curve, const SPAunit_vector& normal,
                              int max_points, int& count, SPAposition points[]);

// A new wire body of the planar wire body offset by `offset` in its plane: a positive offset goes to the
// right of the wire's direction seen from the tip of `normal` (outwards for a loop running anticlockwise
// about it); corners stay sharp. A single straight wire is moved across itself in the normal's plane.
outcome api_offset_planar_wire(BODY* wire, double offset, const SPAunit_vector& normal, BODY*& offset_wire);

// A pick on a curve: a point near it and the direction the user looked along (zero: none).
class pick_ray {
public:
    pick_ray(const SPAposition& point = SPAposition(), const SPAunit_vector& direction = SPAunit_vector())
        : point_(point), direction_(direction) {}
    const SPAposition& root_point() const { return point_; }
    const SPAunit_vector& direction() const { return direction_; }

private:
    SPAposition point_;
    SPAunit_vector direction_;
};
// An edge with the pick that chose it.
class entity_with_ray {
public:
    entity_with_ray(ENTITY* entity = nullptr, const pick_ray& ray = pick_ray())
        : entity_(entity), ray_(ray) {}
    ENTITY* entity() const { return entity_; }
    const pick_ray& ray() const { return ray_; }

private:
    ENTITY* entity_;
    pick_ray ray_;
};
// The arc of `radius` tangent to both edges (they lie in one plane and meet or cross), the one nearest
// the picks, as a new bare edge; `trim1` and `trim2` are accepted, the edges are left as they were.
outcome api_curve_fillet(const entity_with_ray& curve1, const entity_with_ray& curve2, double radius,
                         logical trim1, logical trim2, EDGE*& fillet);

// A body of the points where the wire body's edges cross the plane through `root` normal to `normal`, as
// vertices in order along the wire (edges lying in the plane give none). A body with faces gives a wire body
// of the curves where the plane cuts its faces (no edges when it misses them).
outcome api_planar_slice(BODY* wire, const SPAposition& root, const SPAunit_vector& normal, BODY*& slice);

// Removes the part of the edge between the feet of `first` and `second` that the pick lies on (on a closed
// curve the way round the pick is on): what is left becomes new bare edges in `pieces`, in order along the
// curve (one for a closed curve, up to two for an open one); the edge itself stays as it was.
outcome api_trim_middle(EDGE* edge, const pick_ray& pick, const SPAposition& first, const SPAposition& second,
                        ENTITY_LIST& pieces);

// A planar face `width` by `height` with a corner at `root`, its normal along `normal` (null: the Z axis).
outcome api_face_plane(const SPAposition& root, double width, double height, const SPAvector* normal,
                       FACE*& face);
// Projects the edges of the wire body along `direction` onto the faces of the body that they
// meet first within `distance` ahead of them, and imprints the projections on the body: its faces are
// split along them, a projection that splits nothing becomes an edge lying in its face, and what falls off
// the body or beyond the reach is dropped. The edges the projection adds carry no attributes. Fails when
// nothing of the wire falls on the body within the reach.
outcome api_project_wire(BODY* wire, BODY* body, const SPAunit_vector& direction, double distance);

// The circle tangent to the curves of the three edges (lying in one plane), the one touching each near its
// pick, as a new bare edge: the whole circle when `full` is set, else the arc from the first touching point
// through the second to the third.
outcome api_curve_arc_3curve(const entity_with_ray& curve1, const entity_with_ray& curve2,
                             const entity_with_ray& curve3, logical full, EDGE*& arc);

// Lays the wire body along the path of a curve law: the neutral line from `start` to `end` becomes the
// path (its length stretched to the path's), and every point keeps its distance and direction from the
// neutral line in a frame carried along the path without twisting, in which `bend_direction` across the
// neutral line becomes the same direction across the path's start. Parts of the wire before `start` or
// past `end` follow the path's tangent at that end. Each edge of a wire body is sampled and fitted to within
// 1e-6, the body's edges replaced in place; a body with faces is warped by the same map (Warp.h: faces and
// edges keep their handles). `twist` is accepted.
outcome api_bend_to_curve_entity(ENTITY* entity, const SPAposition& start, const SPAposition& end,
                                 const SPAvector& bend_direction, law* path, law* twist = nullptr);
