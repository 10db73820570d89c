// Kernel entities: bodies and their topology (lumps, shells, faces, loops, coedges, edges, vertices, wires),
// their geometry, and lists of entities. The kernel makes and owns them: a body owns every entity below it,
// and its handles stay valid across operations on the body until the body is deleted (api_del_entity).
#pragma once

#include "Kernel/Maths.h"

#include <cstddef>
#include <memory>
#include <vector>

class ATTRIB;
class CURVE;
class SURFACE;
class APOINT;
class TRANSFORM;
class VERTEX;
class EDGE;
struct EntityData;

// Type codes that ENTITY::identity answers.
enum KernelType {
    ENTITY_TYPE = 1,
    BODY_TYPE,
    LUMP_TYPE,
    SHELL_TYPE,
    FACE_TYPE,
    LOOP_TYPE,
    COEDGE_TYPE,
    EDGE_TYPE,
    VERTEX_TYPE,
    WIRE_TYPE,
    TRANSFORM_TYPE,
    APOINT_TYPE,
    SURFACE_TYPE,
    PLANE_TYPE,
    CONE_TYPE,
    SPHERE_TYPE,
    TORUS_TYPE,
    SPLINE_TYPE,
    CURVE_TYPE,
    STRAIGHT_TYPE,
    ELLIPSE_TYPE,
    INTCURVE_TYPE,
    ATTRIB_TYPE,
    ATTRIB_TSL_TYPE,
    REFINEMENT_TYPE,
    IHL_SEGMENT_TYPE,
};

// Sense of an edge on its curve or of a coedge on its edge.
typedef int REVBIT;
const REVBIT FORWARD = 0;
const REVBIT REVERSED = 1;

// Sidedness and containment of a face.
const int SINGLE_SIDED = 0;
const int DOUBLE_SIDED = 1;
const int BOTH_OUTSIDE = 0;
const int BOTH_INSIDE = 1;

// Declares a kernel class's place in the type tree: identity(0) and identity(level) give its own code,
// lower levels its ancestors' codes, higher levels -1.
#define KERNEL_IDENTITY(cls, parent, lvl, code, name)                                                        \
    int identity(int level = 0) const override {                                                             \
        if (level == 0 || level == lvl)                                                                      \
            return code;                                                                                     \
        return level > 0 && level < lvl ? parent::identity(level) : -1;                                      \
    }                                                                                                        \
    const char* type_name() const override {                                                                 \
        return name;                                                                                         \
    }

class ENTITY {
public:
    ENTITY();
    virtual ~ENTITY();
    ENTITY(const ENTITY&) = delete;
    ENTITY& operator=(const ENTITY&) = delete;

    virtual int identity(int level = 0) const { return level == 0 ? ENTITY_TYPE : -1; }
    virtual const char* type_name() const { return "entity"; }

    // The first attribute attached to the entity (ATTRIB::next walks the rest).
    ATTRIB* attrib() const { return attribs_; }
    // True once an operation removed the entity from its body; the handle stays readable.
    bool is_dead() const;

    // The kernel's own data; opaque outside the kernel.
    EntityData* kernel_data() const { return reinterpret_cast<EntityData*>(data_); }

    // Room for the kernel's data inside the handle, so that a body's many handles cost one allocation each
    // (the kernel checks that its data fits).
    static constexpr std::size_t kDataSize = 112;

private:
    friend class ATTRIB;
    ATTRIB* attribs_ = nullptr;
    alignas(8) mutable unsigned char data_[kDataSize];
};

// A parameter on a curve.
class SPAparameter {
public:
    SPAparameter(double v = 0) : v_(v) {}
    operator double() const { return v_; }

private:
    double v_;
};

// A body's placement: its geometry is stored untransformed and placed by this transform.
class TRANSFORM : public ENTITY {
public:
    explicit TRANSFORM(const SPAtransf& t) : t_(t) {}
    KERNEL_IDENTITY(TRANSFORM, ENTITY, 1, TRANSFORM_TYPE, "transform")
    const SPAtransf& transform() const { return t_; }
    void set_transform(const SPAtransf& t) { t_ = t; }

private:
    SPAtransf t_;
};

class BODY : public ENTITY {
public:
    KERNEL_IDENTITY(BODY, ENTITY, 1, BODY_TYPE, "body")
    // Bodies are made and deleted as often as their handles (a solid's body is replaced at every
    // regeneration), so they come from the same pool of slots rather than from the heap.
    static void* operator new(std::size_t size);
    static void operator delete(void* body, std::size_t size);
    // The body's placement, or null when it has none.
    TRANSFORM* transform() const;
};

class LUMP : public ENTITY {
public:
    KERNEL_IDENTITY(LUMP, ENTITY, 1, LUMP_TYPE, "lump")
};

class SHELL : public ENTITY {
public:
    KERNEL_IDENTITY(SHELL, ENTITY, 1, SHELL_TYPE, "shell")
};

class FACE : public ENTITY {
public:
    KERNEL_IDENTITY(FACE, ENTITY, 1, FACE_TYPE, "face")
    // The face's surface, or null when it has none.
    SURFACE* geometry() const;
    REVBIT sense() const;
    int sides() const;
    int cont() const;
    void set_sides(int sides);
    void set_cont(int cont);
};

class LOOP : public ENTITY {
public:
    KERNEL_IDENTITY(LOOP, ENTITY, 1, LOOP_TYPE, "loop")
};

class COEDGE : public ENTITY {
public:
    KERNEL_IDENTITY(COEDGE, ENTITY, 1, COEDGE_TYPE, "coedge")
    EDGE* edge() const;
    // The coedge's direction on its edge.
    REVBIT sense() const;
};

class EDGE : public ENTITY {
public:
    KERNEL_IDENTITY(EDGE, ENTITY, 1, EDGE_TYPE, "edge")
    // The edge's curve, or null when it has none.
    CURVE* geometry() const;
    // The edge's direction on its curve: edges of bodies with faces run along their curves, an edge of a
    // wire body the way the wire runs it; a bare edge runs against its curve after set_sense(REVERSED).
    REVBIT sense() const;
    // Turns a bare edge against its curve or back; its start and end swap. Edges of bodies are left alone.
    void set_sense(REVBIT sense);
    // The edge's parameter range along its own direction: for a reversed edge the curve's range negated
    // and swapped.
    SPAparameter start_param() const;
    SPAparameter end_param() const;
    VERTEX* start() const;
    VERTEX* end() const;
};

class VERTEX : public ENTITY {
public:
    KERNEL_IDENTITY(VERTEX, ENTITY, 1, VERTEX_TYPE, "vertex")
    APOINT* geometry() const;
};

// The free edges of a wire body.
class WIRE : public ENTITY {
public:
    KERNEL_IDENTITY(WIRE, ENTITY, 1, WIRE_TYPE, "wire")
};

class APOINT : public ENTITY {
public:
    explicit APOINT(const SPAposition& p) : p_(p) {}
    KERNEL_IDENTITY(APOINT, ENTITY, 1, APOINT_TYPE, "point")
    const SPAposition& coords() const { return p_; }
    void set_coords(const SPAposition& p) { p_ = p; }

private:
    SPAposition p_;
};

// Surface kinds of surface::type.
enum { plane_type = 1, cone_type = 2, sphere_type = 3, torus_type = 4, spline_type = 5 };

// The principal curvatures of a surface at a point: each direction with its curvature, the greater
// curvature first; positive where the surface bends away from its normal (a sphere with outward normals
// has +1 / radius).
struct surf_princurv {
    SPAunit_vector dir1;
    double cur1 = 0;
    SPAunit_vector dir2;
    double cur2 = 0;
};

class surface {
public:
    explicit surface(int type, const ENTITY* face = nullptr) : type_(type), face_(face) {}
    int type() const { return type_; }
    const ENTITY* face() const { return face_; }
    // The (u, v) of the surface point nearest to the point (both untransformed by the body's placement);
    // (0, 0) for a surface of no face or when there is none.
    SPApar_pos param(const SPAposition& point) const;
    // The surface's unit normal at (u, v), whatever the face's sense; (0, 0, 1) where it has none.
    SPAunit_vector eval_normal(const SPApar_pos& uv) const;
    // The surface point at (u, v), untransformed; the origin for a surface of no face.
    SPAposition eval_position(const SPApar_pos& uv) const;
    // The ranges of u and v over the face's boundary; the box (the face's own) is accepted and not needed.
    // Empty when there is no face.
    SPAinterval param_range_u(const SPAbox& box) const;
    SPAinterval param_range_v(const SPAbox& box) const;
    // The point at (u, v) and, when `derivatives` is given, the first derivatives there (dS/du, dS/dv),
    // untransformed; the origin and zero vectors for a surface of no face.
    void eval(const SPApar_pos& uv, SPAposition& position, SPAvector* derivatives = nullptr) const;
    // The foot of the point on the whole (untrimmed) surface, untransformed, and when asked the principal
    // curvatures there (zero where the surface has none); the point itself for a surface of no face.
    void point_perp(const SPAposition& point, SPAposition& foot, surf_princurv* curvatures = nullptr) const;

private:
    int type_;
    const ENTITY* face_;
};

// A face's surface; identity(2) tells its kind (PLANE_TYPE ... SPLINE_TYPE).
class SURFACE : public ENTITY {
public:
    explicit SURFACE(int type, const ENTITY* face = nullptr);
    int identity(int level = 0) const override;
    const char* type_name() const override { return "surface"; }
    const surface& equation() const { return eq_; }
    // Kernel use: the face's surface changed kind.
    void set_type(int type) { eq_ = surface(type, eq_.face()); }

private:
    surface eq_;
};

// Curve kinds of curve::type.
enum { straight_type = 1, ellipse_type = 2, intcurve_type = 11 };

struct CurveGeom;
// A B-spline curve of the kernel's spline library (bs3_curve_* functions).
struct bs3_curve_def;
typedef bs3_curve_def* bs3_curve;

// A curve's equation: the curve of an edge (evaluated through the edge, in the body's own coordinates),
// or a free copy from trans_curve that the caller deletes. A copy's dynamic type follows its kind:
// `ellipse` for circles and ellipses, `intcurve` for every other non-straight curve.
class curve {
public:
    curve(const ENTITY* edge, int type);
    virtual ~curve();
    curve(const curve&) = delete;
    curve& operator=(const curve&) = delete;

    int type() const { return type_; }
    // The point at parameter t.
    SPAposition eval_position(double t) const;
    // Position and first derivative at t, and the second derivative when asked for.
    void eval(double t, SPAposition& position, SPAvector& first, SPAvector* second = nullptr) const;
    // The curvature vector at t: towards the centre of curvature, its length the curvature.
    SPAvector eval_curvature(double t) const;
    // The arc length between two parameters (negative when t1 lies before t0); 0 for a curve without
    // geometry.
    double length(double t0, double t1, logical approx_ok = 1) const;
    // The foot of the point on the curve (over the edge's range for an edge's curve); false when there is
    // none.
    bool point_perp(const SPAposition& point, SPAposition& foot) const;
    // The same with the foot's parameter.
    bool point_perp(const SPAposition& point, SPAposition& foot, SPAparameter& param) const;
    // The parameter at the arc length from `start` (backwards for a negative length); the end of the
    // curve's range when the length runs past it.
    double length_param(double start, double length) const;
    // The natural parameter range (for an edge's curve the edge's range in the curve's own parameters).
    void param_range(double& start, double& end) const;
    double param_start() const;
    double param_end() const;
    // A free copy placed by the transform; with `negate` it runs the other way (parameter t becomes -t).
    curve* trans_curve(const SPAtransf& transf = SPAtransf(), logical negate = 0) const;
    // Bounds the curve for api_make_edge_from_curve.
    void limit(double start, double end);
    // Takes the bound away again.
    void unlimit();

    // Kernel use.
    CurveGeom& geom() const;

protected:
    curve(std::shared_ptr<CurveGeom> geom, int type);

private:
    friend class CURVE;
    const ENTITY* edge_ = nullptr;
    int type_;
    mutable std::shared_ptr<CurveGeom> geom_;
};

// A circle or an ellipse: centre, unit normal, major axis (its length the major radius) and the ratio of
// minor to major radius. Parameter 0 lies on the major axis; the parameter is the angle for a circle and
// the eccentric angle for an ellipse.
class ellipse : public curve {
public:
    explicit ellipse(std::shared_ptr<CurveGeom> geom);
    SPAposition centre;
    SPAunit_vector normal;
    SPAvector major_axis;
    double radius_ratio = 1.0;
};

// A free-form curve held as a B-spline.
class intcurve : public curve {
public:
    explicit intcurve(std::shared_ptr<CurveGeom> geom);
    ~intcurve() override;
    // The B-spline; it belongs to the intcurve.
    bs3_curve cur() const;

private:
    mutable bs3_curve cur_ = nullptr;
};

// An edge's curve; identity(2) tells its kind (STRAIGHT_TYPE, ELLIPSE_TYPE, INTCURVE_TYPE).
class CURVE : public ENTITY {
public:
    CURVE(const ENTITY* edge, int type);
    int identity(int level = 0) const override;
    const char* type_name() const override { return "curve"; }
    const curve& equation() const { return *eq_; }
    // Kernel use: the edge's curve changed kind.
    void set_type(const ENTITY* edge, int type);

private:
    std::unique_ptr<curve> eq_;
};

// The top-level entity that owns the entity (a body, a bare edge), or the entity itself.
ENTITY* get_owner(ENTITY* entity);

// An ordered list of entities without repeats.
class ENTITY_LIST {
public:
    // Appends the entity unless it is already listed (or null); answers its index (-1 for null).
    int add(ENTITY* e);
    void add(const ENTITY_LIST& other);
    // Index of the entity, or -1.
    int lookup(const ENTITY* e) const;
    void remove(const ENTITY* e);
    void clear() { items_.clear(); }
    int count() const { return static_cast<int>(items_.size()); }
    int iteration_count() const { return count(); }
    ENTITY* operator[](int i) const { return i >= 0 && i < count() ? items_[i] : nullptr; }
    void init() const { cursor_ = 0; }
    // The next entity after init(), or null at the end.
    ENTITY* next() const { return cursor_ < count() ? items_[cursor_++] : nullptr; }

private:
    friend struct EntityListFill;
    std::vector<ENTITY*> items_;
    mutable int cursor_ = 0;
};

inline bool is_BODY(const ENTITY* e) {
    return e && e->identity(1) == BODY_TYPE;
}
inline bool is_FACE(const ENTITY* e) {
    return e && e->identity(1) == FACE_TYPE;
}
inline bool is_EDGE(const ENTITY* e) {
    return e && e->identity(1) == EDGE_TYPE;
}
inline bool is_VERTEX(const ENTITY* e) {
    return e && e->identity(1) == VERTEX_TYPE;
}
