// The kernel's api_ functions. Each checks its arguments, works on a copy of what it changes and commits
// only on success, so a failed call leaves every entity as it was; no error of the geometry engine leaves
// a call other than as its outcome.
#pragma once

#include "Kernel/Attrib.h"
#include "Kernel/Entity.h"
#include "Kernel/LoftSection.h"
#include "Kernel/Maths.h"
#include "Kernel/Outcome.h"
#include "Kernel/SkinApi.h"
#include "Kernel/SkinOptions.h"

#include <cstdio>

// ---- Kernel-side arrays ----

// Memory for arrays handed to the kernel; the extra arguments tag it for the caller's bookkeeping.
void* acis_allocate(size_t size, int memory_type, int call_kind, const char* file, int line,
                    int* alloc_index);
void acis_discard(void* memory, int call_kind, size_t size);

// ---- Modeller life ----

class base_configuration {};
logical initialize_base(base_configuration* config = nullptr);
logical terminate_base();

outcome api_start_modeller(int reserved);
outcome api_stop_modeller();

// Components: this kernel has them all built in; each call only answers success.
outcome api_initialize_kernel();
outcome api_initialize_blending();
outcome api_initialize_local_ops();
outcome api_initialize_part_manager();
outcome api_initialize_skinning();
outcome api_initialize_warp();
outcome api_initialize_faceter();
outcome api_initialize_spline();
outcome api_initialize_intersectors();
outcome api_initialize_euler_ops();
outcome api_initialize_constructors();
outcome api_initialize_generic_attributes();
outcome api_initialize_booleans();
outcome api_initialize_xiges();
outcome api_initialize_xstep();
outcome api_initialize_deformable_modeling(void* options1 = nullptr, void* options2 = nullptr);
outcome api_initialize_proe();
outcome api_initialize_catia();
outcome api_terminate_kernel();
outcome api_terminate_blending();
outcome api_terminate_local_ops();
outcome api_terminate_part_manager();
outcome api_terminate_skinning();
outcome api_terminate_warp();
outcome api_terminate_faceter();
outcome api_terminate_spline();
outcome api_terminate_intersectors();
outcome api_terminate_euler_ops();
outcome api_terminate_constructors();
outcome api_terminate_generic_attributes();
outcome api_terminate_booleans();
outcome api_terminate_xiges();
outcome api_terminate_xstep();
outcome api_terminate_deformable_modeling(void* options1 = nullptr, void* options2 = nullptr);
outcome api_terminate_proe();
outcome api_terminate_catia();

outcome api_logging(logical on);

// A noted state of the model. This kernel keeps no undo history: the note only marks the moment.
class DELTA_STATE;
outcome api_note_state(DELTA_STATE*& ds, void* history_stream = nullptr, logical delete_if_empty = 0);
// Deletes a noted state; a null state does nothing.
outcome api_delete_ds(DELTA_STATE* ds);

// Integer options by name ("align_corners", "match_corners", "new_splitting_algorithm", "APPROX_EVAL", ...);
// an unknown name fails with KERN_UNKNOWN_OPTION.
outcome api_set_int_option(const char* name, int value);

// ---- File information of saved kernel data ----

class FileInfo {
public:
    void set_units(double units) { units_ = units; }
    double units() const { return units_; }
    void set_product_id(const char* id);
    const char* product_id() const { return product_id_.c_str(); }

private:
    double units_ = -1.0;
    std::string product_id_;
};

// Mask bits of api_set_file_info.
const unsigned long FileId = 1;
const unsigned long FileUnits = 2;

// Sets the fields that the mask selects in the information written with the next save.
outcome api_set_file_info(unsigned long mask, const FileInfo& info);
// The information that the next save will write.
outcome api_get_file_info(FileInfo& info);
// The information of the last restored data (units -1 when none were recorded).
const FileInfo& get_file_info();

// The kernel save version (major.minor) written into saved data; 1.0 to 17.99 are known.
outcome api_save_version(int major_version, int minor_version);

// Saves the list's entities (bodies, bare edges, bare faces and points) with their attributes at the
// stream's position, as text or binary; restoring reads exactly what one save wrote and leaves the stream
// after it. Text that does not start with the save's header is restored as the engine's own BREP text of
// one shape, up to the end of the stream, as one body whose units are not recorded (-1).
outcome api_save_entity_list(FILE* file, logical text_mode, const ENTITY_LIST& list);
outcome api_restore_entity_list(FILE* file, logical text_mode, ENTITY_LIST& list);

// What a restore tells its progress callback: how many entities the saved data lists (0 when it does not
// say: the engine's bare BREP text), the one being restored now (from 0), and the size of the saved data
// in bytes (0 when not known).
class restore_progress_data {
public:
    restore_progress_data(int count, int index, long file_size)
        : count_(count), index_(index), file_size_(file_size), interval_(count / 20 > 1 ? count / 20 : 1) {}
    int count() const { return count_; }
    int index() const { return index_; }
    long file_size() const { return file_size_; }
    // Asks to be called every n entities from now on (at first about every twentieth of the count).
    void interval(int n) { interval_ = n > 0 ? n : 1; }
    int interval() const { return interval_; }
    void set_index(int index) { index_ = index; }

private:
    int count_;
    int index_;
    long file_size_;
    int interval_;
};
// Called before the first entity of every restore, then as the interval asks; answering -1 ends the
// calls for that restore, any other answer goes on. Null: no calls.
typedef int (*restore_progress_callback)(restore_progress_data* data);
void set_restore_progress_callback(restore_progress_callback callback);

// ---- Primitives (made at the origin along the axes unless their points say otherwise) ----

outcome api_make_cuboid(double width, double depth, double height, BODY*& body);
outcome api_solid_sphere(const SPAposition& centre, double radius, BODY*& body);
// A cylinder or cone from the base centre to the top centre; an elliptical base when the minor radius
// differs from the major one (the top is then scaled alike); the major axis points at `x_point`.
outcome api_solid_cylinder_cone(const SPAposition& base, const SPAposition& top, double major_radius,
                                double minor_radius, double top_radius, const SPAposition* x_point,
                                BODY*& body);
outcome api_solid_torus(const SPAposition& centre, double major_radius, double minor_radius, BODY*& body);
// A pyramid of `sides` sides centred at the origin along z, its base of radius1 along x and radius2 along y
// at -height/2, cut at the top radius (0: a point) at +height/2.
outcome api_make_pyramid(double height, double radius1, double radius2, double top, int sides, BODY*& body);
outcome api_make_prism(double height, double radius1, double radius2, int sides, BODY*& body);

// ---- Topology ----

// Faces, edges, vertices or coedges of an entity, in the body's fixed order. For a vertex or an edge,
// the faces (and for a vertex the edges) that meet there.
outcome api_get_faces(ENTITY* entity, ENTITY_LIST& list);
outcome api_get_edges(ENTITY* entity, ENTITY_LIST& list);
outcome api_get_vertices(ENTITY* entity, ENTITY_LIST& list);
outcome api_get_coedges(ENTITY* entity, ENTITY_LIST& list);
// Lumps (solids), shells, loops (the wires bounding faces) and free wires of an entity, in the body's order.
outcome api_get_lumps(ENTITY* entity, ENTITY_LIST& list);
outcome api_get_shells(ENTITY* entity, ENTITY_LIST& list);
outcome api_get_loops(ENTITY* entity, ENTITY_LIST& list);
outcome api_get_wires(ENTITY* entity, ENTITY_LIST& list);
// Tolerant edges, coedges and vertices: those whose tolerance exceeds 1e-6 (a coedge by its edge's).
outcome api_get_tedges(ENTITY* entity, ENTITY_LIST& list);
outcome api_get_tcoedges(ENTITY* entity, ENTITY_LIST& list);
outcome api_get_tvertices(ENTITY* entity, ENTITY_LIST& list);
// The largest gap between the edge's curve and the curves of its coedges on their faces.
outcome api_calculate_edge_tolerance(EDGE* edge, double& tolerance);
// The top-level owner (the body, or the entity itself when it has none).
outcome api_get_owner(ENTITY* entity, ENTITY*& owner);

outcome api_copy_body(BODY* body, BODY*& copy);
outcome api_copy_entity(ENTITY* entity, ENTITY*& copy);
// Deletes a top-level entity (a body, a bare edge or face, a point, a refinement) with everything it
// owns, or an attribute.
outcome api_del_entity(ENTITY* entity);

// A bare copy of an edge.
outcome api_edge(EDGE* edge, EDGE*& copy);
// A wire body made of copies of the edges.
outcome api_make_ewire(int count, EDGE* edges[], BODY*& body);
// The same wire made of the bare edges themselves instead of copies, for edges made only to go into it:
// once the wire is made the edges are gone (deleted); after a failure they are still the caller's. Each
// must be a bare edge (no body's), listed once.
outcome api_make_ewire_of_bare_edges(int count, EDGE* edges[], BODY*& body);
// A sheet body made of copies of the faces.
outcome api_sheet_from_ff(int count, FACE* faces[], BODY*& body);
// Makes every face of a sheet body double-sided.
outcome api_body_to_2d(BODY* body);
// Sews the second body into the first along their common edges; the second body is used up.
outcome api_stitch(BODY* body1, BODY* body2, logical split = 0);

// ---- Wires, covers and sweeps ----

// A new wire body of straight edges through the points in order (`in_body` must be null); a last point on
// the first closes it.
outcome api_make_wire(BODY* in_body, int count, const SPAposition points[], BODY*& body);
// Covers each closed planar wire of a wire body with a face: the body becomes a sheet, its edges keep their
// handles, and the new faces are added to `faces`. A face's normal follows its wire's direction by the
// right-hand rule. `surf` is accepted and not needed (null).
outcome api_cover_wires(BODY* body, const surface* surf, ENTITY_LIST& faces);
// The unit normal of a planar face as the face is oriented, in its body's own coordinates; (0, 0, 1) for
// any other face.
SPAunit_vector planar_face_normal(const FACE* face);
outcome api_reverse_face(FACE* face);
// Turns every face of the body inside out.
outcome api_reverse_body(BODY* body);
// Sweeps the face of a one-face sheet body along `path` into a solid that takes the sheet's place; a face
// of a solid grows the solid by the swept face when `path` leaves it through the face, and cuts the swept
// face's solid out of it when `path` goes in. A draft angle in radians (below a quarter turn) widens the
// outline along the face's normal and narrows it against it; a face with a draft must be planar and
// without holes. The face keeps its handle without a draft.
outcome api_sw_face_vec(FACE* face, int reserved, const SPAvector& path, double draft_angle, int gap_type);

// A sheet body of the planar regions that the edges bound (bare edges, edges of bodies or whole wire
// bodies, left as they are), in model space: crossing edges split the regions and a loop inside another
// makes a hole in the region around it. The new faces are added to `faces`; `reserved` is accepted.
outcome api_cover_planar_edges(const ENTITY_LIST& edges, BODY*& body, ENTITY_LIST& faces,
                               logical reserved = 1);
// A new wire body of the loops that bound the planar regions the list's edges and wires enclose, each loop
// once; ends closer than `heal_tol` are joined and crossing edges split first. Edges that enclose nothing
// give the joined chains themselves. The entities are left as they were; `coincident_tol`, `reserved` and
// `log` are accepted.
outcome api_heal_edges_to_regions(const ENTITY_LIST& entities, double coincident_tol, double heal_tol,
                                  BODY*& body, logical reserved = 1, FILE* log = nullptr);
// A bare face: the disk of `radius` about `centre` in the plane normal to `normal`, facing along it.
outcome api_make_planar_disk(const SPAposition& centre, const SPAunit_vector& normal, double radius,
                             FACE*& face, int reserved = 0);

// The settings of a sweep. A draft angle in radians (below a quarter turn) widens the outline along the
// profile face's normal and narrows it against it; with `solid` (the default) the closed planar wires of a
// wire profile are covered and swept into solids, else a profile's edges sweep into a sheet. `rigid` keeps
// the profile's orientation along the path, which a straight sweep always does.
class sweep_options {
public:
    void set_draft_angle(double angle) { draft_angle_ = angle; }
    double get_draft_angle() const { return draft_angle_; }
    void set_twist_angle(double angle) { twist_angle_ = angle; }
    double get_twist_angle() const { return twist_angle_; }
    // How far a sweep about an axis turns, in radians (a whole turn or more closes it).
    void set_sweep_angle(double angle) { sweep_angle_ = angle; }
    double get_sweep_angle() const { return sweep_angle_; }
    // Accepted: the swept faces are always kept as the engine makes them.
    void set_simplify(logical on) { simplify_ = on; }
    logical get_simplify() const { return simplify_; }
    void set_solid(logical on) { solid_ = on; }
    logical get_solid() const { return solid_; }
    void set_rigid(logical on) { rigid_ = on; }
    logical get_rigid() const { return rigid_; }
    // Sweeps only the part of a path between the path points nearest to `start` and `end` (model space);
    // `kind` is accepted (the portion between two points).
    void set_sweep_portion(int kind, const SPAposition& start, const SPAposition& end) {
        portion_kind_ = kind;
        portion_start_ = start;
        portion_end_ = end;
        has_portion_ = true;
    }
    logical get_has_portion() const { return has_portion_; }
    const SPAposition& get_portion_start() const { return portion_start_; }
    const SPAposition& get_portion_end() const { return portion_end_; }
    // Stops the sweep at a body: it is swept past it, cut by it, and the piece that holds the profile is
    // kept. The body is not changed unless the bool type is 0, which unites that piece into it.
    void set_sweep_to_body(BODY* body) { to_body_ = body; }
    BODY* get_sweep_to_body() const { return to_body_; }
    // Stops the sweep at the surface of a face (its whole surface: a plane is taken unbounded).
    void set_to_face(FACE* face) { to_face_ = face; }
    FACE* get_to_face() const { return to_face_; }
    void set_bool_type(int type) { bool_type_ = type; }
    int get_bool_type() const { return bool_type_; }

private:
    double draft_angle_ = 0.0;
    double twist_angle_ = 0.0;
    double sweep_angle_ = 6.283185307179586;
    logical simplify_ = 1;
    logical solid_ = 1;
    logical rigid_ = 0;
    int portion_kind_ = 0;
    bool has_portion_ = false;
    SPAposition portion_start_, portion_end_;
    BODY* to_body_ = nullptr;
    FACE* to_face_ = nullptr;
    int bool_type_ = -1;
};
// Sweeps the profile body in place along the vector (model space); `new_body` is set to null, the profile
// itself becoming the swept body. A profile face stays as the start cap and keeps its handle without a
// draft. Null options are the defaults. A straight sweep is not twisted: a twist angle fails.
outcome api_sweep_with_options(ENTITY* profile, const SPAvector& path, sweep_options* options,
                               BODY*& new_body);
// The same along the normal of the profile's first face (or of its covered wire) by `distance`, which may
// be negative.
outcome api_sweep_with_options(ENTITY* profile, double distance, sweep_options* options, BODY*& new_body);
// The same along a path: a wire body (its edges in order, joined end to end) or an edge, in model space.
// The profile is carried along the path keeping its angle to it, or its orientation when rigid, turned
// evenly by the twist angle (radians) from start to end; a draft grows or shrinks it evenly along the path
// (by the draft's widening at the path's length, measured from the profile's mean radius).
outcome api_sweep_with_options(ENTITY* profile, ENTITY* path, sweep_options* options, BODY*& new_body);
// Sweeps the face of a one-face sheet body or of a solid along the vector (as api_sw_face_vec) without a
// draft, also a face that is not planar; `sides` and `reserved` are accepted.
outcome api_rsw_face_vec(FACE* face, int sides, const SPAvector& path, void* reserved);
// Sweeps the face of a one-face sheet body along the direction of the path coedge's edge (start to end)
// until it meets the surface of `to_face` (model space), with the draft angle; `sides` and `gap_type` are
// accepted. Fails when the surface is not met.
outcome api_sw_face_surface(FACE* face, int sides, COEDGE* path, FACE* to_face, double draft_angle,
                            int gap_type);
// Merges the faces of a body that lie on one surface and the edges that lie on one curve (as
// api_clean_body); an entity that is not a body is left as it is.
outcome api_clean_entity(ENTITY* entity);

// ---- Transforms ----

// A body takes the transform into its placement; a bare edge or a point is moved itself.
outcome api_apply_transf(ENTITY* entity, const SPAtransf& transf);

// Folds the body's placement into its geometry and gives it `new_transform` instead (null: none); with
// `negate` the new transform's inverse. Faces and edges keep their handles.
outcome api_change_body_trans(BODY* body, TRANSFORM* new_transform, logical negate = 0);

// ---- Booleans: the tool is used up, the blank holds the result ----

outcome api_unite(BODY* tool, BODY* blank);
outcome api_subtract(BODY* tool, BODY* blank);
outcome api_intersect(BODY* tool, BODY* blank);
// The union with, or subtraction of, several tools in one boolean: the blank keeps its handles and the
// tools' handles move into it in the tools' order, as through api_unite or api_subtract of each in turn;
// every tool is used up. One tool is that call itself. With more, a one-sided sheet among them (a boolean
// of its own kind) is refused with KERN_NOT_AVAILABLE; any failure leaves every body as it was.
outcome api_unite(int count, BODY* const tools[], BODY* blank);
outcome api_subtract(int count, BODY* const tools[], BODY* blank);

// ---- Curves on faces ----

// Iso-parameter lines of a face clipped to it: `nu` lines of constant u and `nv` of constant v, evenly
// spaced inside the face's parameter range, each placed by `transf`, as bare edges that the caller deletes.
outcome api_face_nu_nv_isolines(int nu, int nv, FACE* face, const SPAtransf& transf, ENTITY_LIST& edges);
// The silhouette of a face placed by `transf` as seen from `eye` towards `target` (projection 0: parallel,
// 1: from the eye point), as bare edges that the caller deletes. Plane faces have none.
outcome api_silhouette_edges(FACE* face, const SPAtransf& transf, const SPAposition& eye,
                             const SPAposition& target, int projection, ENTITY_LIST& edges);

// ---- Render colours ----

outcome api_rh_set_entity_rgb(ENTITY* entity, rgb_color colour);
// The entity's colour; with `inherit` also its owner's; `found` tells whether one was set.
outcome api_rh_get_entity_rgb(ENTITY* entity, rgb_color& colour, logical inherit, logical& found);

// ---- Rays ----

// The faces of the body that the ray from `ray_point` along `ray_direction` meets ahead of its start (or
// within `ray_radius` behind it), each once, nearest first, at most `hits_wanted`; `ray_parameters` gets
// a kernel-side array (acis_discard) of the distance along the ray of each hit, in model space, or null
// when nothing is met.
outcome api_ray_test_body(const SPAposition& ray_point, const SPAunit_vector& ray_direction,
                          double ray_radius, int hits_wanted, BODY* target_body, ENTITY_LIST& hit_entities,
                          double*& ray_parameters);

// Merges the faces that lie on one surface and the edges that lie on one curve; merged faces and edges
// keep a handle of what they were made from.
outcome api_clean_body(BODY* body);
// The point of the face nearest to the point, both in model space.
outcome api_find_cls_ptto_face(const SPAposition& point, FACE* face, SPAposition& foot);
// The entities of the type (EDGE_TYPE, FACE_TYPE or VERTEX_TYPE) of the body that the ray from `ray_point`
// along `ray_direction` passes within `ray_radius` of, ahead of its start, nearest first; `ray_parameters`
// gets a kernel-side array (acis_discard) of each one's distance along the ray, in model space, or null
// when nothing is near.
outcome api_get_ents(const SPAposition& ray_point, const SPAunit_vector& ray_direction, double ray_radius,
                     int type, BODY* target_body, ENTITY_LIST& entities, double*& ray_parameters);

// ---- Distances and containment (placed entities, model space) ----

// The nearest points of two entities (bodies, faces, edges, vertices, points) and their distance.
outcome api_entity_entity_distance(ENTITY* entity1, ENTITY* entity2, SPAposition& pos1, SPAposition& pos2,
                                   double& distance);
// The point of the entity nearest to the position, and its distance.
outcome api_entity_point_distance(ENTITY* entity, const SPAposition& point, SPAposition& closest,
                                  double& distance);
// How a point lies to an entity: within SPAresabs of it, inside a solid, or off it.
enum point_entity_rel {
    point_unknown_entity = 0,
    point_inside_entity = 1,
    point_off_entity = 2,
    point_on_entity = 3
};
outcome api_ptent_rel(APOINT* point, ENTITY* entity, point_entity_rel& relation);

// How an edge lies to a face or a body: `flag` 0 when they meet (touch, cross, or the edge lies on the
// entity or inside the body), 1 when the edge keeps clear of it; `relation` 0 when the edge lies inside
// the body (possibly touching its boundary), 2 when it lies on the entity all along, 1 otherwise.
class edge_entity_rel {
public:
    edge_entity_rel(int flag, int relation) : flag_(flag), relation_(relation) {}
    int flag() const { return flag_; }
    int relation() const { return relation_; }

private:
    int flag_;
    int relation_;
};
// The relation of the edge to the entity (both placed), a new record the caller deletes.
outcome api_edent_rel(EDGE* edge, ENTITY* entity, edge_entity_rel*& relation);

// ---- Properties ----

// The box of the body's geometry, placed by `transf` when given (not by the body's own placement).
SPAbox get_body_box(const BODY* body, const SPAtransf* transf = nullptr, logical tight = 0);
// Mass properties of the placed body; selector 0 everything, 1 volume and centroid, 2 volume only.
// Moments are about the centroid; `projection_root` and `projection_normal` are accepted and not needed.
outcome api_body_mass_pr(BODY* body, const SPAposition& projection_root,
                         const SPAunit_vector& projection_normal, int selector, double requested_accuracy,
                         double& volume, SPAposition& centroid, tensor& inertia, double principal_moments[3],
                         SPAunit_vector principal_axes[3], double& achieved_accuracy,
                         double sheet_thickness = 0.0);
// Checks an entity and what it owns: each fault found is written to `file` (when given) as a line that
// holds "Error", and its entity is added to `problems` (when given). A faulty entity is not a failure.
outcome api_check_entity(ENTITY* entity, ENTITY_LIST* problems, FILE* file);
// Area of a face or of every face of a body.
outcome api_ent_area(ENTITY* entity, double requested_accuracy, double& area, double& achieved_accuracy);
// Area properties of a planar face in its body's own space: area, centroid, the two principal moments
// about the centroid in the face's plane (smaller first) and their axes.
outcome api_planar_face_pr(FACE* face, double requested_accuracy, double& area, SPAposition& centroid,
                           double& first_moment, double& second_moment, SPAunit_vector& first_axis,
                           SPAunit_vector& second_axis, double& achieved_accuracy);
// The box of the face, or of the edge, in its body's own space (placed by `transf` when given).
SPAbox get_face_box(const FACE* face, const SPAtransf* transf = nullptr, logical tight = 0);
SPAbox get_edge_box(const EDGE* edge, const SPAtransf* transf = nullptr, logical tight = 0);

// Problems that the edge and face checks name. Status codes without a name here are not given.
enum check_status {
    check_no_geometry = 0,       // the edge has no curve or the face no surface
    check_bad_range = 3,         // the parameter range does not fit the curve
    check_off_surface = 4,       // a curve or point lies off the face's surface
    check_self_intersecting = 5, // a loop crosses itself or another
    check_degenerate = 6,        // a degenerate edge that is not marked so
    check_not_closed = 9,        // a loop or shell is not closed
    check_bad_orientation = 10,  // faces or coedges run the wrong way
    check_bad_tolerance = 11,    // a tolerance that does not fit the geometry
    check_bad_topology = 12,     // repeated or badly nested parts
};
// A list of check statuses, walked with status() and next().
class check_status_list {
public:
    explicit check_status_list(check_status status) : status_(status) {}
    ~check_status_list();
    check_status_list(const check_status_list&) = delete;
    check_status_list& operator=(const check_status_list&) = delete;
    check_status status() const { return status_; }
    check_status_list* next() const { return next_; }
    // Kernel use.
    void set_next(check_status_list* next) { next_ = next; }

private:
    check_status status_;
    check_status_list* next_ = nullptr;
};
// Checks an edge or a face; `list` gets the problems found (null when none), which the caller deletes.
outcome api_check_edge(EDGE* edge, check_status_list*& list);
outcome api_check_face(FACE* face, check_status_list*& list);

// ---- Curve edges (bare edges that the caller owns and deletes with api_del_entity) ----

// A straight edge between two points more than SPAresabs apart.
outcome api_mk_ed_line(const SPAposition& start, const SPAposition& end, EDGE*& edge);
// An edge on the circle (ratio 1) or ellipse about `centre` in the plane normal to `normal`, its major axis
// the part of `major_axis` perpendicular to the normal (its length the major radius), minor radius
// ratio times major; from `start_angle` to `end_angle` (radians; a range of 2 pi is the closed curve).
outcome api_mk_ed_ellipse(const SPAposition& centre, const SPAunit_vector& normal,
                          const SPAvector& major_axis, double radius_ratio, double start_angle,
                          double end_angle, EDGE*& edge);
// A conic span from `start` to `end`, tangent there to the lines towards their crossing (`start_tan`
// leaves the start towards it, `end_tan` leaves the end towards it). rho, between 0 and 1 exclusive, puts
// the span's middle at that fraction of the way from the chord's middle to the crossing (a rational
// quadratic with middle weight rho / (1 - rho)).
outcome api_mk_ed_conic(const SPAposition& start, const SPAunit_vector& start_tan, const SPAposition& end,
                        const SPAunit_vector& end_tan, double rho, EDGE*& edge);
// The circular arc from p1 through p2 to p3 (with `full` the whole circle through them).
outcome api_curve_arc_3pt(const SPAposition& p1, const SPAposition& p2, const SPAposition& p3, logical full,
                          EDGE*& edge);
// The cubic Bezier span of the four control points, as a B-spline edge on [0, 1].
outcome api_curve_bezier(const SPAposition& p1, const SPAposition& p2, const SPAposition& p3,
                         const SPAposition& p4, EDGE*& edge);
// A cubic B-spline edge through the points; a zero end direction leaves that end free. `fit_tol` is
// accepted: the curve passes through every point.
outcome api_mk_ed_cubic(int count, const SPAposition points[], const SPAunit_vector& start_dir,
                        const SPAunit_vector& end_dir, double fit_tol, EDGE*& edge);
// A B-spline edge from control points and the full knot vector (count + degree + 1 knots; knots closer
// than `knot_tol` are one knot); rational with the weights when `rational` is set. `closed` and
// `periodic` must be 0; `point_tol` is accepted.
outcome api_mk_ed_int_ctrlpts(int degree, logical rational, logical closed, logical periodic, int count,
                              const SPAposition ctrlpts[], const double weights[], double point_tol,
                              int knot_count, const double knots[], double knot_tol, EDGE*& edge);
// An edge on a copy of the B-spline over its whole range.
outcome api_mk_ed_bs3_curve(bs3_curve curve, EDGE*& edge);
// An edge on a bounded copy of the curve (its limit, else its whole range; a closed curve's limit may run
// over its seam).
outcome api_make_edge_from_curve(const curve* c, EDGE*& edge);
// A B-spline edge that follows the edge.
outcome api_edge_to_spline(EDGE* edge, EDGE*& spline);
// A B-spline edge along the edge whose parameter is its arc length from the start, within `tol`.
outcome api_edge_arclength_param(EDGE* edge, logical approx_ok, double tol, EDGE*& result);
// One edge through the list's edges, which must meet end to end in list order (either way round).
outcome api_join_edges(const ENTITY_LIST& edges, EDGE*& joined, logical reserved = 0);

// ---- Bodies of wires ----

// Moves everything of `from` into `to`; `from` is used up.
outcome api_combine_body(BODY* from, BODY* to);
// Unites the wire body `tool` into the wire body `blank`: edges that meet end to end become one wire;
// `tool` is used up.
outcome api_unite_wires(BODY* tool, BODY* blank);

// ---- The spline library ----

bs3_curve bs3_curve_copy(bs3_curve curve);
void bs3_curve_delete(bs3_curve& curve);
int bs3_curve_degree(bs3_curve curve);
void bs3_curve_range(bs3_curve curve, double& start, double& end);
// A new curve: `second` appended to `first` when `second` starts (or, turned round, ends) within
// SPAresabs of `first`'s end; null when they do not meet. `continuity` and `reserved` are accepted.
bs3_curve bs3_curve_connect(bs3_curve first, bs3_curve second, int continuity = 1, int reserved = 0);
// Removes knots that the curve's shape does not need within the tolerance.
void bs3_curve_rem_extra_knots(bs3_curve curve, double tol);
// Splits the curve at the parameter: answers the part before it (null when the parameter is at or before
// the start) and leaves the part after it in `curve` (null when at or after the end).
bs3_curve bs3_curve_split(bs3_curve& curve, double param);
// Turns the curve round in place over the same parameter range.
void bs3_curve_reverse(bs3_curve curve);
// The curve's data as new arrays (delete[]): dimension 3, degree, rational flag, control points, weights
// (null unless rational) and the full knot vector (count + degree + 1 knots).
void bs3_curve_to_array(bs3_curve curve, int& dim, int& degree, logical& rational, int& count,
                        SPAposition*& ctrlpts, double*& weights, int& knot_count, double*& knots);
