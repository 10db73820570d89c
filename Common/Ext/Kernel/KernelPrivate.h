// What the kernel's own files share: the data behind each entity handle, the re-pointing of handles after
// an operation, and the guard that turns every error into an outcome. Only the kernel's .cpp files include
// it.
#pragma once

#include "Kernel/Api.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepTools_History.hxx>
#include <BRep_Builder.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Surface.hxx>
#include <Message_ProgressIndicator.hxx>
#include <NCollection_DataMap.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_ShapeMapHasher.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Shell.hxx>
#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

constexpr double kTwoPi = 6.283185307179586;

// The kinds of handle a top-level entity keeps, in the order of saved data.
enum HandleKind { kLump, kShell, kFace, kLoop, kEdge, kVertex, kWire, kCoedge, kKindCount };

// The distinct sub-shapes of one kind in the order they were first added, numbered from 1; two shapes are
// the same when they share their engine shape and location, whatever their orientation. Most bodies have
// only a few of each kind: those are found by a look along the list, and a table of places is kept only
// for larger ones, so that a new body's maps cost few allocations.
class ShapeIndex {
public:
    // The number of the shape, added at the end when it is not there yet.
    int Add(const TopoDS_Shape& s);
    // The number of the shape; 0 when it is not there.
    int FindIndex(const TopoDS_Shape& s) const;
    int Extent() const { return static_cast<int>(shapes_.size()); }
    const TopoDS_Shape& operator()(int i) const { return shapes_[i - 1]; }
    void Clear() {
        shapes_.clear();
        slots_.clear();
    }

private:
    // The number of the shape in the list itself, looked along; 0 when it is not there.
    int LookAlong(const TopoDS_Shape& s) const;
    void Rehash(size_t slots);
    std::vector<TopoDS_Shape> shapes_;
    // Open addressing: each slot holds a number, 0 for none; empty while the list is short.
    std::vector<int> slots_;
};

// Room for one handle (any kind below a top-level entity): a top-level entity has many, made and deleted
// together, so they come from the kernel's own pool of equal slots rather than one heap call each. A handle
// made there with placement new is owned by an OwnedHandle, which gives its slot back.
void* TakeHandleSlot();
struct HandleDelete {
    void operator()(ENTITY* handle) const;
};
using OwnedHandle = std::unique_ptr<ENTITY, HandleDelete>;

// Triangles a facet batch made for a body ahead of its faceting: the body's shape then and the mesher's
// tolerances. `done` is set once the triangles are on the shape; a batch and the body share the record, so
// a body deleted meanwhile leaves the batch nothing dangling to write to.
struct PreparedMesh {
    TopoDS_Shape shape;
    double angle = 0, deflection = 0, minSize = 0;
    // Each face's triangulation as the batch left it, in the order of a face explorer over the shape:
    // anything that cleans or meshes the body again meanwhile shows as a different one.
    std::vector<Handle(Standard_Transient)> triangulations;
    bool done = false;
};

// The handles of one top-level entity (a body, or a bare edge or face).
struct Topology {
    // Every handle made for the entity, alive or dead; dead ones stay until the entity is deleted so that
    // callers' pointers stay readable.
    std::vector<OwnedHandle> owned;
    // Alive handles of each kind in the fixed query order.
    std::vector<ENTITY*> lists[kKindCount];
    // The sub-shapes of each kind in the same order.
    ShapeIndex maps[kKindCount];
    // The coedges (the oriented edges of each loop and wire) from building the maps until their handles
    // take them.
    std::vector<TopoDS_Shape> coedges;
    // The place in the edge map of each coedge's edge (0 for none).
    std::vector<int> coedgeEdges;
    // For each shape of one type, the places in the map of a handle kind of the shapes that contain it,
    // once for every time it lies in one; made when first asked for. Shapes of a type with a map of its
    // own (all but wires) are kept in `around` instead.
    std::map<std::pair<int, int>,
             NCollection_DataMap<TopoDS_Shape, std::vector<int>, TopTools_ShapeMapHasher>>
        ancestors;
    // The same places for the shapes of one kind's map, by their place in it: those around shape i are
    // places[starts[i - 1]] up to places[starts[i]], in ascending order.
    struct Around {
        int inner = 0, outer = 0; // the handle kinds
        std::vector<int> starts, places;
    };
    std::vector<Around> around;
    // Triangles made ahead by a facet batch, for the body's next faceting only.
    std::shared_ptr<PreparedMesh> prepared;
};

// A topology's owner: a deleted entity's topology, emptied of its handles, keeps its lists' room for the
// next new entity (a few small ones are kept; larger ones are freed).
struct TopologyDelete {
    void operator()(Topology* topology) const;
};
using OwnedTopology = std::unique_ptr<Topology, TopologyDelete>;
// An empty topology for a new top-level entity.
OwnedTopology NewTopology();

struct Refinement;

struct EntityData {
    TopoDS_Shape shape;
    ENTITY* root = nullptr; // the top-level entity that owns this handle; null for a top-level entity
    bool dead = false;
    int sides = SINGLE_SIDED;
    int cont = BOTH_OUTSIDE;
    EDGE* coedge_edge = nullptr; // a coedge's edge
    std::unique_ptr<ENTITY> geometry;
    TopoDS_Shape geometry_of; // the shape `geometry` was last worked out for
    // Top-level entities only.
    OwnedTopology topology;
    std::unique_ptr<TRANSFORM> transform;
    // Faceting refinement attached with api_set_entity_refinement (not owned).
    ENTITY* refinement = nullptr;
};

inline EntityData& Data(const ENTITY* e) {
    return *e->kernel_data();
}
inline const TopoDS_Shape& ShapeOf(const ENTITY* e) {
    return e->kernel_data()->shape;
}
// The top-level entity of a handle (itself when it is one).
ENTITY* RootOf(const ENTITY* e);
// The body's placement, identity when it has none.
SPAtransf BodyTransf(const ENTITY* root);

// Raises the kernel error (number, our message, the engine's detail).
[[noreturn]] void Fail(err_mess_type number, const char* detail = nullptr, ENTITY* entity = nullptr);
// Common argument checks; each raises a clear kernel error.
void CheckEntity(const ENTITY* e);

// The kernel's points and vectors as the engine's, and back.
inline gp_Pnt Pnt(const SPAposition& p) {
    return gp_Pnt(p.x(), p.y(), p.z());
}
inline gp_Vec Vec(const SPAvector& v) {
    return gp_Vec(v.x(), v.y(), v.z());
}
inline SPAposition Pos(const gp_Pnt& p) {
    return SPAposition(p.X(), p.Y(), p.Z());
}
inline SPAvector SVec(const gp_Vec& v) {
    return SPAvector(v.X(), v.Y(), v.Z());
}

// The engine edge of an edge handle; fails unless the handle is an edge with a curve.
const TopoDS_Edge& CurveEdgeOf(const EDGE* edge);
void CheckBody(const ENTITY* e);
// Refuses a point or vector with a coordinate that is not a finite number (KERN_BAD_SIZE).
void CheckFinite(const SPAposition& p, const char* what);
void CheckFinite(const SPAvector& v, const char* what);

// A call of a body that the caller keeps alive for the call: unlike std::function it copies nothing, so
// that an api_ call whose body captures several values allocates nothing to run it.
class GuardedBody {
public:
    template <class F>
    GuardedBody(F&& body)
        : body_(const_cast<void*>(static_cast<const void*>(&body))),
          call_([](void* b) { (*static_cast<std::remove_reference_t<F>*>(b))(); }) {}
    void operator()() const { call_(body_); }

private:
    void* body_;
    void (*call_)(void*);
};

// Runs an api_ body: silences the engine's messages once, and turns every error into an outcome.
outcome Guarded(GuardedBody body);

// The diagonal of the shape's box; 1 for an empty or flat-to-a-point shape.
double BoxSize(const TopoDS_Shape& s);
// The shape's volume (negative for an inside-out solid).
double VolumeOf(const TopoDS_Shape& shape);
class GProp_GProps;
// The shape's volume properties with their moments (negative for an inside-out solid), each face's share
// integrated finer where the engine's quick rule may miss the volume by more than the relative accuracy;
// answers the relative error of the volume as far as the rules' differences tell.
double MeasuredVolume(const TopoDS_Shape& shape, double accuracy, GProp_GProps& props);
// True when the shape has at least one face; false for a null shape.
bool HasFaces(const TopoDS_Shape& shape);
// The engine's checker's answer on the whole shape (sound or not), found for a shape of many faces with
// its faces checked side by side; false for a null shape.
bool ShapeIsSound(const TopoDS_Shape& shape);
// True only when the engine's checker is certain to find the face sound: a bounded face of a plane with one
// loop of straight edges, all in place well within their tolerances. False says nothing: the face is then
// left to the engine's checker.
class TopoDS_Face;
bool PlaneFaceSurelySound(const TopoDS_Face& face);
// True when the shell is one piece whose faces all run each edge they share the opposite way, no edge
// bounding more than two of them: the engine's checker and its fixing of how faces are turned both find it
// so. A face with a seam or a degenerate edge, or a part not turned either way or placed apart, gives false,
// leaving the shell to them. `free` tells whether any edge bounds one face only.
bool ShellConsistentlyTurned(const TopoDS_Shell& shell, bool& free);

// The current value of an integer option; 0 when unset.
int get_int_option(const char* name);
// Calls the interrupt checker; it may raise KERN_INTERRUPTED.
void PollInterrupt();

// Lets the user's interrupt checker stop the engine; the raised error is kept and raised again after.
class InterruptProgress : public Message_ProgressIndicator {
public:
    Standard_Boolean UserBreak() override {
        if (interrupted_)
            return Standard_True;
        try {
            PollInterrupt();
        } catch (const acis_exception& e) {
            interrupted_ = true;
            error_ = e;
        }
        return interrupted_;
    }
    void Show(const Message_ProgressScope&, const Standard_Boolean) override {}
    void RaiseIfInterrupted() const {
        if (interrupted_)
            throw error_;
    }

private:
    bool interrupted_ = false;
    acis_exception error_{0, nullptr};
};

// Makes a new body of the shape with fresh handles.
BODY* NewBody(const TopoDS_Shape& shape);
// Gives a top-level entity a new shape and re-points its handles: through the history when given (a
// modified sub-shape keeps its handle, a split one gives new handles a copy of its attributes, a deleted
// one marks its handle dead), else by identity. The handles of the absorbed top-level entities move in
// first and are treated alike; the absorbed entities are then deleted.
void Commit(ENTITY* root, const TopoDS_Shape& result, const Handle(BRepTools_History) & history,
            const std::vector<ENTITY*>& absorbed = {});
// The face's surface in its body's own space; null for no face.
Handle(Geom_Surface) FaceSurface(const ENTITY* face);
// The root's shape with each closed face split in two across each closed direction and every surface
// and curve made a spline; history leads from the root's shape to it. Fails naming the entity given.
TopoDS_Shape SplitToSplines(const ENTITY* root, ENTITY* named, Handle(BRepTools_History) & history);
// The face copied with its geometry, as the engine's copier (BRepBuilderAPI_Copy without meshes) copies
// it, made directly; null for a face it does not copy so (placed parts, a seam, an edge without a curve).
TopoDS_Shape CopiedFace(const TopoDS_Shape& face);
// A new bare edge (a top-level EDGE) of the shape.
EDGE* NewBareEdge(const TopoDS_Shape& edge);
// Gives each handle of the root the sub-shape at the same place in `shape`, which has the root's structure
// (a moved copy); used to bring a body into another's placement and back.
void Reshape(ENTITY* root, const TopoDS_Shape& shape);
// The placement taking `moving`'s own space into `fixed`'s.
SPAtransf RelativePlacement(const ENTITY* moving, const ENTITY* fixed);
// `moving`'s shape as it lies in `fixed`'s space: its own shape when the two share a placement, else a
// moved copy.
TopoDS_Shape AlignedShape(const ENTITY* moving, const ENTITY* fixed);
// Brings a body into another body's placement for one operation (its handles follow), and puts it back
// unless Keep() was called, also when the operation fails with an error. `ready`, when given, is the
// body's shape already brought there (AlignedShape of the same two bodies) and is used instead of moving
// it again.
class PlacementAlign {
public:
    PlacementAlign(ENTITY* moving, const ENTITY* fixed, const TopoDS_Shape* ready = nullptr);
    ~PlacementAlign();
    PlacementAlign(const PlacementAlign&) = delete;
    PlacementAlign& operator=(const PlacementAlign&) = delete;
    const TopoDS_Shape& Shape() const;
    void Keep() { kept_ = true; }

private:
    ENTITY* moving_;
    TopoDS_Shape original_;
    bool moved_ = false;
    bool kept_ = false;
};
// The handle of a sub-shape of the root, or null.
ENTITY* HandleOf(const ENTITY* root, const TopoDS_Shape& shape, HandleKind kind);

// Fills a list with a body's handles of one kind, which are distinct: an empty list takes them at once,
// sized once, instead of looking along itself for each.
struct EntityListFill {
    static void Append(ENTITY_LIST& list, const std::vector<ENTITY*>& handles) {
        if (!list.items_.empty()) {
            for (ENTITY* h : handles)
                list.add(h);
            return;
        }
        list.items_.reserve(handles.size());
        for (ENTITY* h : handles)
            if (h)
                list.items_.push_back(h);
    }
};

// Calls `found` with each sub-shape of the type inside `shape` (the shape itself when it is of the type),
// as often and in the order that the engine's explorer meets them, without the explorer's allocations:
// `stack` is the walk's own, kept by the caller from one shape to the next.
template <class Found>
void ForEachInside(const TopoDS_Shape& shape, TopAbs_ShapeEnum type, std::vector<TopoDS_Iterator>& stack,
                   Found&& found) {
    if (shape.ShapeType() >= type) {
        // A shape holds only simpler ones (a compound any): one no more complex than the type holds none.
        if (shape.ShapeType() == type)
            found(shape);
        return;
    }
    stack.clear();
    if (stack.capacity() < 4)
        stack.reserve(4);
    stack.emplace_back(shape);
    while (!stack.empty()) {
        if (!stack.back().More()) {
            stack.pop_back();
            continue;
        }
        // Room first, so that the child read where its iterator holds it stays put.
        if (stack.size() == stack.capacity())
            stack.reserve(2 * stack.capacity());
        const size_t top = stack.size() - 1;
        const TopoDS_Shape& child = stack[top].Value();
        if (child.ShapeType() == type)
            found(child);
        else if (child.ShapeType() < type)
            stack.emplace_back(child);
        stack[top].Next();
    }
}
// Copies one handle's face flags (sides and containment) and its attributes (with make_copy) onto another.
void CopyOneHandleData(const ENTITY* from, ENTITY* to);
// Copies attributes with make_copy, and face flags, from each handle of `from` to the handle at the same
// place in `to` (both made from the same shape structure).
void CopyHandleData(const ENTITY* from, ENTITY* to);
// Copies the handles' data as CopyHandleData does, for the kinds below `kinds` only, and from each handle
// of `from` to the handle `offsets[kind]` places further along the same kind in `to` (a body joined from
// several); a kind whose handles would run past the end of `to`'s list is left out. The entities' own
// attributes and placement are not copied.
void CopyHandlesData(const ENTITY* from, ENTITY* to, const size_t offsets[kKindCount], int kinds);
// The only shape of the list, or a compound of them all (an empty one for none).
template <class Shapes>
TopoDS_Shape SingleOrCompound(const Shapes& shapes) {
    if (shapes.size() == 1)
        return shapes.front();
    BRep_Builder builder;
    TopoDS_Compound all;
    builder.MakeCompound(all);
    for (const TopoDS_Shape& s : shapes)
        builder.Add(all, s);
    return all;
}
// The shape with the body's placement applied.
TopoDS_Shape PlacedShape(const ENTITY* root);
// A sheet holding the one face.
TopoDS_Shell OneFaceSheet(const TopoDS_Shape& face);
// True when the transform is a rotation, reflection, uniform scale and move (what the engine places by).
bool EngineCanPlace(const SPAtransf& t);
// Engine transform from a kernel transform; raises Standard_ConstructionError for any other.
class gp_Trsf;
gp_Trsf ToTrsf(const SPAtransf& t);

// ---- Bulletin board: the changes made inside open guarded sections, so that a failed section can be
// undone as a whole ----

// Records the state of a top-level entity before the first change inside the open sections.
void NoteChange(ENTITY* root);
// Records a top-level entity made inside the open sections; undoing them deletes it.
void NoteCreated(ENTITY* root);
// Deletes a top-level entity, or, inside open sections, marks it dead until the outermost one ends well.
void DeleteRoot(ENTITY* root);
// Stops recording for a scope: what is made there is either handed over whole or deleted by its maker.
class RecordingPaused {
public:
    RecordingPaused();
    ~RecordingPaused();
    RecordingPaused(const RecordingPaused&) = delete;
    RecordingPaused& operator=(const RecordingPaused&) = delete;
};
// Sets (or with null clears) a body's placement, keeping its TRANSFORM object when it has one.
void SetPlacement(ENTITY* root, const SPAtransf* t);
// Rebuilds the sub-shape maps of a topology from its shape (used after undoing).
void RebuildMaps(ENTITY* root);

// The solid swept by the face along `v`, its outline drafted by the angle (radians) along the face's
// normal; without a draft the face itself is the base and keeps its handle. Fails naming `named`.
class TopoDS_Face;
TopoDS_Shape FacePrism(const TopoDS_Face& face, const gp_Vec& v, double draft_angle, ENTITY* named);

// ---- Curves ----

// What a curve equation evaluates: the curve of an edge, placed by the edge's location and bounded by its
// range, made again whenever the edge's shape changes; or a free copy's own engine curve.
struct CurveGeom {
    bool own = false;
    TopoDS_Shape source; // the edge shape an edge's curve was made for
    // The engine curve itself rather than an adaptor of the edge: evaluation loops then pay for no
    // placement of every point, the location being in the curve already.
    GeomAdaptor_Curve edgeAdaptor;
    Handle(Geom_Curve) curve; // a copy's curve
    GeomAdaptor_Curve ownAdaptor;
    bool limited = false;
    double lo = 0, hi = 0;
    // The adaptor's range, kept when it is loaded so that evaluation loops do not ask it at every point.
    double first = 0, last = 0;
    const Adaptor3d_Curve& Adaptor() const {
        return own ? static_cast<const Adaptor3d_Curve&>(ownAdaptor) : edgeAdaptor;
    }
};

struct bs3_curve_def {
    Handle(Geom_BSplineCurve) curve;
};

class TColgp_HArray1OfPnt;
// The cubic through the points, with the unit tangents at the ends when both are given, else free ends;
// null when the engine makes none. Touches no kernel entity, so any thread may call it.
Handle(Geom_BSplineCurve)
    FitCubicThrough(const Handle(TColgp_HArray1OfPnt) & through, const gp_Vec* start, const gp_Vec* end);
// The conic from `start` to `end` whose tangents there meet at `apex`: the rational quadratic with the apex
// as its middle pole, weighted `apexWeight` (rho / (1 - rho) for a conic of shape rho; a half's square root
// for the image of a quarter circle).
Handle(Geom_BSplineCurve)
    RationalQuadratic(const gp_Pnt& start, const gp_Pnt& apex, const gp_Pnt& end, double apexWeight);
// The fit made ahead through exactly these points with free ends (see FitAhead.h), waiting for it if it is
// under way; null when none was offered, begun or made.
Handle(Geom_BSplineCurve) TakeCubicFitAhead(int count, const SPAposition points[]);
// The chord angle in radians of api_facet_curve's `max_angle` in degrees (15 when none is given).
inline double FacetChordAngle(double max_angle) {
    return (max_angle > 0 ? max_angle : 15) * M_PI / 180;
}
// The points api_facet_curve gives without a tolerance, made ahead with the fit of this very curve over
// exactly [start, end] at this `max_angle`: at most max_points into points and params, their number in
// count. False when none were made so; they are handed out once.
bool TakeFacetsAhead(const Geom_Curve* curve, double start, double end, double max_angle, int max_points,
                     int& count, SPAposition points[], double params[]);

// The engine curve of an edge with the edge's location applied, over its own range.
Handle(Geom_Curve) EdgeCurve(const TopoDS_Shape& edge, double& first, double& last);
// A new bs3 curve holding the B-spline (not copied).
bs3_curve NewBs3(const Handle(Geom_BSplineCurve) & curve);
// The B-spline of a bs3 curve; raises a kernel error for a null one.
const Handle(Geom_BSplineCurve) & Bs3Of(bs3_curve c);
