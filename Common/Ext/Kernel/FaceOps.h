// Faces as surfaces: the defining data of analytic surfaces, B-spline surface data in and out, spline
// conversion, iso-parameter curves of a face and smooth chains of edges.
#pragma once

#include "Kernel/Entity.h"
#include "Kernel/Outcome.h"

// The root and axis of an analytic face surface, untransformed: a cone's or cylinder's base centre and
// unit axis, a sphere's centre (axis zero), a torus's centre and unit axis. False for planes and every
// other surface, which keep the outputs untouched.
bool analytic_surface_frame(const surface& s, SPAposition& root, SPAunit_vector& axis);

// A B-spline surface of the kernel's spline library (bs3_surface_* functions).
struct bs3_surface_def;
typedef bs3_surface_def* bs3_surface;

// A new copy of the B-spline under a spline face's surface (the kernel's spline::sur), untransformed;
// null for analytic surfaces and for no face. The caller deletes it with bs3_surface_delete.
bs3_surface spline_sur(const surface& s);
void bs3_surface_delete(bs3_surface& s);
int bs3_surface_degree_u(bs3_surface s);
int bs3_surface_degree_v(bs3_surface s);

// Form codes of a direction of a B-spline surface.
enum { bs3_surf_open = 0, bs3_surf_closed = 1, bs3_surf_periodic = 2 };
// Pole codes of a direction: which of its end rows of control points shrink to a point.
enum { bs3_surf_no_pole = 0, bs3_surf_pole_start = 1, bs3_surf_pole_end = 2, bs3_surf_pole_both = 3 };

// The surface's data as kernel-side arrays (acis_discard): dimension 3, a rational flag, form and pole
// code of each direction, control-point counts, control points in u-major order (point (i, j) at
// i * count v + j), weights in the same order (null unless rational in either direction), and each
// direction's degree and full knot vector (count + degree + 1 knots, multiplicities written out). A
// periodic surface is given in its clamped form, which traces the same surface, with form code 2. The
// transform is accepted and not needed (null).
void bs3_surface_to_array(bs3_surface s, int& dim, logical& rational_u, logical& rational_v, int& form_u,
                          int& form_v, int& pole_u, int& pole_v, int& count_u, int& count_v,
                          SPAposition*& ctrlpts, double*& weights, int& degree_u, int& knot_count_u,
                          double*& knots_u, int& degree_v, int& knot_count_v, double*& knots_v,
                          const SPAtransf* transf = nullptr);

// A bare face on the B-spline surface of the data that bs3_surface_to_array gives (knots closer than
// `knot_tol` are one knot); rational when either flag is set, then with the weights. The form and pole
// codes are accepted: the data alone decide the surface. `point_tol` is accepted.
outcome api_mk_fa_spl_ctrlpts(int degree_u, logical rational_u, int form_u, int pole_u, int count_u,
                              int degree_v, logical rational_v, int form_v, int pole_v, int count_v,
                              const SPAposition ctrlpts[], const double weights[], double point_tol,
                              int knot_count_u, const double knots_u[], int knot_count_v,
                              const double knots_v[], double knot_tol, FACE*& face);
// A bare face on a cubic B-spline surface that passes within `tol` of the grid of points (count u rows of
// count v points, u-major). End derivatives are accepted and not needed (null).
outcome api_mk_fa_spl_fit(double tol, int count_u, int count_v, const SPAposition points[],
                          const SPAvector* du_start, const SPAvector* du_end, FACE*& face);
// A body made of the faces: bare faces are used up, faces of bodies are copied and left in their bodies;
// `body` must be null.
outcome api_mk_by_faces(BODY* body, int count, FACE* faces[], BODY*& made);

// Argument checking of the api_ calls: this kernel always checks its arguments, so the switch is only
// accepted.
outcome api_checking(logical on);

// Every surface and curve of the entity as a B-spline: a body is converted in place (`converted` the body
// itself); a face gives a new sheet body of a converted copy of it, which the caller deletes. A closed face
// is first split in two across each closed direction (a torus gives four faces, a cylinder's side two);
// faces and edges keep their handles, split ones give new handles with copies of their attributes.
outcome api_convert_to_spline(ENTITY* entity, ENTITY*& converted);

// The iso-parameter curve of the face at the fixed v `value`, running along u (u_iso), or at the fixed u,
// running along v (v_iso), clipped to the face, each part a bare edge placed by `transf` that the caller
// deletes. A value on the face's parameter box border gives the face's border there.
outcome api_face_u_iso(double value, FACE* face, const SPAtransf& transf, ENTITY_LIST& edges);
outcome api_face_v_iso(double value, FACE* face, const SPAtransf& transf, ENTITY_LIST& edges);

// The edges of the edge's body that continue it without a kink at shared vertices, walked both ways from
// it and listed in order along the chain (the edge itself included); a vertex where more than one edge
// continues tangentially ends the walk there.
outcome api_smooth_edge_seq(EDGE* edge, ENTITY_LIST& sequence);
