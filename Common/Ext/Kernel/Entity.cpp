// Kernel entities, entity lists and attributes: handles over the engine's shapes.
#include "Kernel/Entity.h"
#include "Kernel/SurfaceCurvature.h"

#include "Kernel/Attrib.h"
#include "Kernel/KernelPrivate.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <GeomLProp_SLProps.hxx>
#include <Geom_Surface.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Vertex.hxx>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define MORVELTA_ADDRESS_CHECKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MORVELTA_ADDRESS_CHECKS 1
#endif
#endif
#if defined(MORVELTA_ADDRESS_CHECKS)
#include <sanitizer/asan_interface.h>
#define MORVELTA_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define MORVELTA_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define MORVELTA_POISON(p, n) ((void)(p), (void)(n))
#define MORVELTA_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

static_assert(sizeof(EntityData) <= ENTITY::kDataSize && alignof(EntityData) <= 8,
              "the kernel's data must fit the room ENTITY keeps for it");

ENTITY::ENTITY() {
    // Default-initialised: every member sets itself, and `EntityData()` would clear the room first.
    new (data_) EntityData;
}

ENTITY::~ENTITY() {
    while (attribs_)
        delete attribs_; // the attribute's destructor unlinks it
    kernel_data()->~EntityData();
}

// ---- Handles' memory ----

namespace {

// Every handle kind adds nothing to ENTITY, so one slot size holds any of them; it keeps the alignment
// malloc gives. Slots come in chunks and go back to a free list when their handle is deleted, so that
// making and deleting a body's many handles costs no heap call each: one a chunk, and the chunk is kept
// for the handles of later bodies. Handles are made and deleted on the kernel's thread; another thread
// would keep its own list.
constexpr size_t kSlot = (sizeof(ENTITY) + 15) / 16 * 16;
constexpr size_t kChunkSlots = 256;

struct FreeSlot {
    FreeSlot* next;
};

// Each chunk starts with the chunk made before it: the chunks stay reachable as a whole even while their
// slots are free and closed to the address checker (whose leak check does not look inside those).
struct ChunkHead {
    ChunkHead* older;
};
constexpr size_t kChunkHead = (sizeof(ChunkHead) + 15) / 16 * 16;

thread_local FreeSlot* gFreeSlots = nullptr;
thread_local ChunkHead* gChunks = nullptr;

void AddChunk() {
    auto* chunk = static_cast<char*>(std::malloc(kChunkHead + kChunkSlots * kSlot));
    if (!chunk)
        throw std::bad_alloc();
    auto* head = reinterpret_cast<ChunkHead*>(chunk);
    head->older = gChunks;
    gChunks = head;
    for (size_t i = kChunkSlots; i-- > 0;) {
        auto* slot = reinterpret_cast<FreeSlot*>(chunk + kChunkHead + i * kSlot);
        slot->next = gFreeSlots;
        gFreeSlots = slot;
        // Out of bounds to the address checker until it is handed out.
        MORVELTA_POISON(slot, kSlot);
    }
}

} // namespace

void* TakeHandleSlot() {
    if (!gFreeSlots)
        AddChunk();
    FreeSlot* slot = gFreeSlots;
    MORVELTA_UNPOISON(slot, kSlot);
    gFreeSlots = slot->next;
    return slot;
}

namespace {

void GiveHandleSlot(void* room) {
    auto* slot = static_cast<FreeSlot*>(room);
    slot->next = gFreeSlots;
    gFreeSlots = slot;
    // A handle used after its deletion is caught as it would be on the heap.
    MORVELTA_POISON(slot, kSlot);
}

} // namespace

void HandleDelete::operator()(ENTITY* handle) const {
    if (!handle)
        return;
    handle->~ENTITY();
    GiveHandleSlot(handle);
}

static_assert(sizeof(BODY) <= kSlot, "a body fits the pool's slot");

void* BODY::operator new(std::size_t size) {
    return size <= kSlot ? TakeHandleSlot() : ::operator new(size);
}

void BODY::operator delete(void* body, std::size_t size) {
    if (!body)
        return;
    if (size <= kSlot)
        GiveHandleSlot(body);
    else
        ::operator delete(body);
}

// ---- Topologies' memory ----

namespace {

// A new body's topology would otherwise allocate each of its lists and maps afresh, and a deleted one free
// them all: bodies are made and deleted in turn (a solid's body is replaced at every regeneration), so a
// few emptied topologies are kept with their room. Only small ones: a large body's room would be held
// for nothing.
constexpr size_t kKeptTopologies = 8;
constexpr size_t kKeptHandles = 512;

struct KeptTopologies {
    std::vector<Topology*> kept;
    ~KeptTopologies();
};
thread_local KeptTopologies tKept;
// Set once the thread's kept topologies are gone: an entity deleted after (by a static object's
// destructor at exit) frees its topology at once.
thread_local bool tKeptGone = false;

KeptTopologies::~KeptTopologies() {
    tKeptGone = true;
    for (Topology* t : kept)
        delete t;
    kept.clear();
}

} // namespace

OwnedTopology NewTopology() {
    if (tKeptGone || tKept.kept.empty())
        return OwnedTopology(new Topology);
    std::vector<Topology*>& kept = tKept.kept;
    Topology* t = kept.back();
    kept.pop_back();
    return OwnedTopology(t);
}

void TopologyDelete::operator()(Topology* t) const {
    if (!t)
        return;
    if (tKeptGone || tKept.kept.size() >= kKeptTopologies || t->owned.capacity() > kKeptHandles) {
        delete t;
        return;
    }
    // Emptied in the order its destruction would take: the handles last.
    t->prepared.reset();
    t->ancestors.clear();
    t->around.clear();
    t->coedgeEdges.clear();
    t->coedges.clear();
    for (auto& map : t->maps)
        map.Clear();
    for (auto& list : t->lists)
        list.clear();
    t->owned.clear();
    // Not poisoned while kept: the leak checker does not look inside poisoned memory, so the room of its
    // lists would count as leaked whenever it checks while the topology waits here.
    tKept.kept.push_back(t);
}

// ---- Entities ----

bool ENTITY::is_dead() const {
    return kernel_data()->dead;
}

TRANSFORM* BODY::transform() const {
    return kernel_data()->transform.get();
}

// ---- Faces ----

namespace {

int SurfaceKind(const TopoDS_Face& face) {
    BRepAdaptor_Surface s(face, Standard_False);
    switch (s.GetType()) {
    case GeomAbs_Plane:
        return plane_type;
    case GeomAbs_Cylinder:
    case GeomAbs_Cone:
        return cone_type;
    case GeomAbs_Sphere:
        return sphere_type;
    case GeomAbs_Torus:
        return torus_type;
    default:
        return spline_type;
    }
}

int CurveKind(const TopoDS_Edge& edge) {
    BRepAdaptor_Curve c(edge);
    switch (c.GetType()) {
    case GeomAbs_Line:
        return straight_type;
    case GeomAbs_Circle:
    case GeomAbs_Ellipse:
        return ellipse_type;
    default:
        return intcurve_type;
    }
}

} // namespace

SURFACE* FACE::geometry() const {
    EntityData& d = Data(this);
    if (d.shape.IsNull() || d.shape.ShapeType() != TopAbs_FACE ||
        BRep_Tool::Surface(TopoDS::Face(d.shape)).IsNull())
        return nullptr;
    int kind = SurfaceKind(TopoDS::Face(d.shape));
    // Kept and updated, so that a pointer handed out earlier stays valid.
    if (!d.geometry)
        d.geometry = std::make_unique<SURFACE>(kind, this);
    auto* geometry = static_cast<SURFACE*>(d.geometry.get());
    geometry->set_type(kind);
    return geometry;
}

REVBIT FACE::sense() const {
    return Data(this).shape.Orientation() == TopAbs_REVERSED ? REVERSED : FORWARD;
}
int FACE::sides() const {
    return Data(this).sides;
}
int FACE::cont() const {
    return Data(this).cont;
}
void FACE::set_sides(int sides) {
    Data(this).sides = sides;
}
void FACE::set_cont(int cont) {
    Data(this).cont = cont;
}

SURFACE::SURFACE(int type, const ENTITY* face) : eq_(type, face) {}

Handle(Geom_Surface) FaceSurface(const ENTITY* face) {
    if (!face)
        return nullptr;
    const TopoDS_Shape& s = Data(face).shape;
    if (s.IsNull() || s.ShapeType() != TopAbs_FACE)
        return nullptr;
    return BRep_Tool::Surface(TopoDS::Face(s));
}

SPApar_pos surface::param(const SPAposition& point) const {
    try {
        Handle(Geom_Surface) g = FaceSurface(face_);
        if (g.IsNull())
            return SPApar_pos(0, 0);
        GeomAPI_ProjectPointOnSurf projection(gp_Pnt(point.x(), point.y(), point.z()), g);
        if (projection.NbPoints() == 0)
            return SPApar_pos(0, 0);
        Standard_Real u = 0, v = 0;
        projection.LowerDistanceParameters(u, v);
        return SPApar_pos(u, v);
    } catch (const Standard_Failure&) {
        return SPApar_pos(0, 0);
    }
}

SPAunit_vector surface::eval_normal(const SPApar_pos& uv) const {
    try {
        Handle(Geom_Surface) g = FaceSurface(face_);
        if (!g.IsNull()) {
            GeomLProp_SLProps properties(g, uv.u, uv.v, 1, Precision::Confusion());
            if (properties.IsNormalDefined()) {
                const gp_Dir n = properties.Normal();
                return SPAunit_vector(n.X(), n.Y(), n.Z());
            }
        }
    } catch (const Standard_Failure&) {
    }
    return SPAunit_vector(0, 0, 1);
}

SPAposition surface::eval_position(const SPApar_pos& uv) const {
    try {
        Handle(Geom_Surface) g = FaceSurface(face_);
        if (!g.IsNull()) {
            const gp_Pnt p = g->Value(uv.u, uv.v);
            return SPAposition(p.X(), p.Y(), p.Z());
        }
    } catch (const Standard_Failure&) {
    }
    return SPAposition();
}

namespace {

// The face's (u, v) bounds; false without a face.
bool FaceUvBounds(const ENTITY* face, double& u0, double& u1, double& v0, double& v1) {
    if (!face)
        return false;
    const TopoDS_Shape& s = Data(face).shape;
    if (s.IsNull() || s.ShapeType() != TopAbs_FACE)
        return false;
    try {
        BRepTools::UVBounds(TopoDS::Face(s), u0, u1, v0, v1);
        return true;
    } catch (const Standard_Failure&) {
        return false;
    }
}

} // namespace

SPAinterval surface::param_range_u(const SPAbox&) const {
    double u0, u1, v0, v1;
    return FaceUvBounds(face_, u0, u1, v0, v1) ? SPAinterval(u0, u1) : SPAinterval();
}

SPAinterval surface::param_range_v(const SPAbox&) const {
    double u0, u1, v0, v1;
    return FaceUvBounds(face_, u0, u1, v0, v1) ? SPAinterval(v0, v1) : SPAinterval();
}

bool surface_prin_curv(const surface& s, const SPApar_pos& uv, double& k1, double& k2) {
    k1 = k2 = 0;
    try {
        Handle(Geom_Surface) g = FaceSurface(s.face());
        if (g.IsNull())
            return false;
        GeomLProp_SLProps properties(g, uv.u, uv.v, 2, Precision::Confusion());
        if (!properties.IsCurvatureDefined()) {
            // At a pole or apex the parameterisation degenerates; the curvature there is the limit
            // from a point just inside the parameter range.
            Standard_Real u0 = 0, u1 = 0, v0 = 0, v1 = 0;
            g->Bounds(u0, u1, v0, v1);
            const double inside = 1e-7;
            const double u = Precision::IsInfinite(u0) || Precision::IsInfinite(u1)
                                 ? uv.u
                                 : uv.u + ((u0 + u1) / 2 - uv.u) * inside;
            const double v = Precision::IsInfinite(v0) || Precision::IsInfinite(v1)
                                 ? uv.v
                                 : uv.v + ((v0 + v1) / 2 - uv.v) * inside;
            properties.SetParameters(u, v);
            if (!properties.IsCurvatureDefined())
                return false;
        }
        k1 = properties.MaxCurvature();
        k2 = properties.MinCurvature();
        return true;
    } catch (const Standard_Failure&) {
        k1 = k2 = 0;
        return false;
    }
}

int SURFACE::identity(int level) const {
    static const int codes[] = {0, PLANE_TYPE, CONE_TYPE, SPHERE_TYPE, TORUS_TYPE, SPLINE_TYPE};
    if (level == 0 || level == 2)
        return codes[eq_.type()];
    return level == 1 ? SURFACE_TYPE : -1;
}

// ---- Edges, coedges, vertices ----

EDGE* COEDGE::edge() const {
    return Data(this).coedge_edge;
}
REVBIT COEDGE::sense() const {
    // Relative to its edge, which may itself run against its curve (an edge of a wire body).
    const EDGE* edge = Data(this).coedge_edge;
    const bool reversed = Data(this).shape.Orientation() == TopAbs_REVERSED;
    const bool edgeReversed = edge && edge->sense() == REVERSED;
    return reversed != edgeReversed ? REVERSED : FORWARD;
}

CURVE* EDGE::geometry() const {
    EntityData& d = Data(this);
    // Evaluation loops ask for the curve at every point: the kind is worked out again, and the curve
    // pointed at the edge's shape, only when the shape changed since it was last asked.
    if (d.geometry && d.geometry_of.IsEqual(d.shape))
        return static_cast<CURVE*>(d.geometry.get());
    if (d.shape.IsNull() || d.shape.ShapeType() != TopAbs_EDGE ||
        BRep_Tool::Degenerated(TopoDS::Edge(d.shape)))
        return nullptr;
    Standard_Real first, last;
    if (BRep_Tool::Curve(TopoDS::Edge(d.shape), first, last).IsNull())
        return nullptr;
    int kind = CurveKind(TopoDS::Edge(d.shape));
    if (!d.geometry)
        d.geometry = std::make_unique<CURVE>(this, kind);
    auto* geometry = static_cast<CURVE*>(d.geometry.get());
    geometry->set_type(this, kind);
    d.geometry_of = d.shape;
    return geometry;
}

REVBIT EDGE::sense() const {
    return Data(this).shape.Orientation() == TopAbs_REVERSED ? REVERSED : FORWARD;
}

void EDGE::set_sense(REVBIT sense) {
    EntityData& d = Data(this);
    if (d.root || d.shape.IsNull() || this->sense() == sense)
        return;
    NoteChange(this);
    d.shape = d.shape.Oriented(sense == REVERSED ? TopAbs_REVERSED : TopAbs_FORWARD);
}

namespace {

// The edge's parameter range along its curve; (0, 0) without one.
std::pair<double, double> EdgeRange(const ENTITY* edge) {
    Standard_Real first = 0, last = 0;
    const TopoDS_Shape& s = Data(edge).shape;
    if (!s.IsNull() && s.ShapeType() == TopAbs_EDGE)
        BRep_Tool::Range(TopoDS::Edge(s), first, last);
    return {first, last};
}

VERTEX* EdgeVertex(const ENTITY* edge, bool last) {
    const TopoDS_Shape& s = Data(edge).shape;
    if (s.IsNull() || s.ShapeType() != TopAbs_EDGE)
        return nullptr;
    if (s.Orientation() == TopAbs_REVERSED)
        last = !last;
    TopoDS_Edge forward = TopoDS::Edge(s.Oriented(TopAbs_FORWARD));
    TopoDS_Vertex v = last ? TopExp::LastVertex(forward) : TopExp::FirstVertex(forward);
    return static_cast<VERTEX*>(HandleOf(RootOf(edge), v, kVertex));
}

} // namespace

SPAparameter EDGE::start_param() const {
    auto range = EdgeRange(this);
    return sense() == REVERSED ? -range.second : range.first;
}
SPAparameter EDGE::end_param() const {
    auto range = EdgeRange(this);
    return sense() == REVERSED ? -range.first : range.second;
}
VERTEX* EDGE::start() const {
    return EdgeVertex(this, false);
}
VERTEX* EDGE::end() const {
    return EdgeVertex(this, true);
}

APOINT* VERTEX::geometry() const {
    EntityData& d = Data(this);
    if (d.shape.IsNull() || d.shape.ShapeType() != TopAbs_VERTEX)
        return nullptr;
    gp_Pnt p = BRep_Tool::Pnt(TopoDS::Vertex(d.shape));
    // Kept and updated, so that a pointer handed out earlier stays valid.
    if (!d.geometry)
        d.geometry = std::make_unique<APOINT>(SPAposition());
    auto* point = static_cast<APOINT*>(d.geometry.get());
    point->set_coords(SPAposition(p.X(), p.Y(), p.Z()));
    return point;
}

// ---- Lists ----

int ENTITY_LIST::add(ENTITY* e) {
    if (!e)
        return -1;
    int i = lookup(e);
    if (i >= 0)
        return i;
    items_.push_back(e);
    return count() - 1;
}

void ENTITY_LIST::add(const ENTITY_LIST& other) {
    for (ENTITY* e : other.items_)
        add(e);
}

int ENTITY_LIST::lookup(const ENTITY* e) const {
    auto it = std::find(items_.begin(), items_.end(), e);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void ENTITY_LIST::remove(const ENTITY* e) {
    int i = lookup(e);
    if (i < 0)
        return;
    items_.erase(items_.begin() + i);
    if (cursor_ > i)
        --cursor_;
}

// ---- Attributes ----

ATTRIB::ATTRIB(ENTITY* owner) {
    move(owner);
}

ATTRIB::~ATTRIB() {
    move(nullptr);
}

void ATTRIB::move(ENTITY* new_owner) {
    if (owner_) {
        ATTRIB** link = &owner_->attribs_;
        while (*link && *link != this)
            link = &(*link)->next_;
        if (*link)
            *link = next_;
    }
    owner_ = new_owner;
    next_ = nullptr;
    if (new_owner) {
        // Appended, so that attributes keep the order in which they were attached.
        ATTRIB** link = &new_owner->attribs_;
        while (*link)
            link = &(*link)->next_;
        *link = this;
    }
}

void ATTRIB::lose() {
    delete this;
}

void ATTRIB::split_owner(ENTITY* new_piece) {
    if (!new_piece)
        return;
    if (ATTRIB* copy = make_copy())
        copy->move(new_piece);
}

void ATTRIB::merge_owner(ENTITY*, logical) {}

ATTRIB* ATTRIB::make_copy() const {
    return nullptr;
}

namespace {

bool Matches(const ATTRIB* a, int k2, int k3, int k4, int k5) {
    return (k2 == -1 || a->identity(2) == k2) && (k3 == -1 || a->identity(3) == k3) &&
           (k4 == -1 || a->identity(4) == k4) && (k5 == -1 || a->identity(5) == k5);
}

} // namespace

ATTRIB* find_attrib(const ENTITY* owner, int k2, int k3, int k4, int k5) {
    for (ATTRIB* a = owner ? owner->attrib() : nullptr; a; a = a->next())
        if (Matches(a, k2, k3, k4, k5))
            return a;
    return nullptr;
}

ATTRIB* find_next_attrib(const ATTRIB* current, int k2, int k3, int k4, int k5) {
    for (ATTRIB* a = current ? current->next() : nullptr; a; a = a->next())
        if (Matches(a, k2, k3, k4, k5))
            return a;
    return nullptr;
}
