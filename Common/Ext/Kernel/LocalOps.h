// Local operations on the faces of a body: tapers, removal, tweaks and moves of faces, detaching a face,
// merging faces of one surface kind, the space warp by a law, imprinting and point containment. Positions
// and directions are in model space; each face list must lie on one body, which the call changes in place
// (its faces and edges keep their handles where the operation keeps them). The two box corners that the
// local operations take are accepted: the whole body is always worked on.
#pragma once

#include "Kernel/Entity.h"
#include "Kernel/Maths.h"
#include "Kernel/Outcome.h"

class law;

// Where a point lies to a solid body.
enum point_containment { point_unknown = 0, point_inside = 1, point_boundary = 2, point_outside = 3 };
// Classifies the point against the placed body (within SPAresabs of its boundary: on it). `use_boxes` is
// accepted.
outcome api_point_in_body(const SPAposition& point, BODY* body, point_containment& containment,
                          logical use_boxes = 1, void* options = nullptr);

// Imprints the two bodies on each other: where the edges of one (a wire body's edges, or the curves
// along which the faces of two bodies meet) lie on or cross the faces of the other, those faces and their
// edges are split so that the curves become edges of that body. A wire body receives nothing. Split faces
// and edges keep their handle on one piece and give the other pieces handles with copies of their
// attributes; the edges the imprint adds are new. Either order of the bodies gives the same result.
outcome api_imprint(BODY* body, BODY* tool, void* options = nullptr);

// Tilts each face (planar, cylindrical or conical) by `angle` radians about its line on the neutral plane
// through `point` normal to `direction`: a positive angle leans the face into the material along
// `direction` (the body narrows that way), a negative one out of it. Tangent neighbours follow. `vent_type`
// is accepted.
outcome api_taper_faces(int count, FACE* faces[], const SPAposition& point, const SPAunit_vector& direction,
                        double angle, const SPAposition& box_low, const SPAposition& box_high,
                        int vent_type = 1, void* options = nullptr);
// Tilts each face by `angle` about the parting line that the edges make, as api_taper_faces with the
// parting line's plane as the neutral plane. The parting edges must lie in one plane; others fail with
// KERN_NOT_AVAILABLE.
outcome api_edge_taper_faces(int count, FACE* faces[], EDGE* edges[], const SPAunit_vector& direction,
                             double angle, const SPAposition& box_low, const SPAposition& box_high,
                             int vent_type = 1, void* options = nullptr);
// Removes the faces and lets the neighbouring faces grow over the gap (a fillet face leaves the sharp
// corner, a boss goes); the faces of a sheet are just taken out. Removing every face fails.
outcome api_remove_faces(int count, FACE* faces[], const SPAposition& box_low, const SPAposition& box_high,
                         void* options = nullptr);
// Gives each face the surface of another face (any body; its placement is taken into account) and recuts
// the neighbouring edges on it. With reverse 0 the new surface must face the way the face does (as the
// other face is oriented), with reverse 1 against it; otherwise the call fails (the result would be inside
// out). With "lop_repair_self_int" set, a result that does not check is repaired once before it is refused.
outcome api_tweak_faces(int count, FACE* faces[], SURFACE* surfaces[], int reverse[],
                        const SPAposition& box_low, const SPAposition& box_high, void* options = nullptr);
// Moves the faces by the transform (model space), the neighbouring edges recut on the moved surfaces.
outcome api_move_faces(int count, FACE* faces[], const SPAtransf& transf, const SPAposition& box_low,
                       const SPAposition& box_high, void* options = nullptr);
// Takes the face out of its body into a new one-face sheet body; the body is left open where the face was.
outcome api_unhook_face(FACE* face, BODY*& body, void* options = nullptr);
// Merges the neighbouring faces of the body whose surfaces are of the kind (PLANE_TYPE, CONE_TYPE,
// SPHERE_TYPE, TORUS_TYPE or SPLINE_TYPE) and lie on one surface; faces of other kinds are left.
outcome api_merge_faces(BODY* body, int surface_type, void* options = nullptr);
// Maps every point of the body (model space) by the vector law of x, y and z. A law that is affine moves
// the body exactly (its surfaces made B-splines when the map is not a similarity); any other law warps
// the body's B-spline geometry (see Warp.h).
outcome api_space_warp(ENTITY* entity, law* warp, void* options = nullptr);
