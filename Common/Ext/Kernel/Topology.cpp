// The handles of a body: built from its shape in a fixed order, and re-pointed through an operation's
// modification history so that callers' face and edge pointers and their attributes survive the operation.
#include "Kernel/KernelPrivate.h"

#include <BRepBuilderAPI_Transform.hxx>
#include <Standard_ConstructionError.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopTools_MapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>
#include <gp_Trsf.hxx>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>

namespace {

// Lists up to this long are looked along; longer ones keep a table of places.
constexpr int kLinearLook = 16;

// The engine's hash keeps the low bits of the shape's address, which alignment makes alike; a multiply
// spreads them over the high bits, which pick the slot.
size_t SlotOf(const TopoDS_Shape& s, size_t slots) {
    const uint64_t h = static_cast<uint64_t>(s.HashCode(IntegerLast())) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(h >> 32) & (slots - 1);
}

} // namespace

int ShapeIndex::FindIndex(const TopoDS_Shape& s) const {
    if (slots_.empty())
        return LookAlong(s);
    for (size_t at = SlotOf(s, slots_.size());; at = (at + 1) & (slots_.size() - 1)) {
        const int i = slots_[at];
        if (i == 0 || shapes_[i - 1].IsSame(s))
            return i;
    }
}

int ShapeIndex::LookAlong(const TopoDS_Shape& s) const {
    const TopoDS_Shape* const first = shapes_.data();
    const TopoDS_Shape* const end = first + shapes_.size();
    for (const TopoDS_Shape* at = first; at != end; ++at)
        if (at->IsSame(s))
            return static_cast<int>(at - first) + 1;
    return 0;
}

int ShapeIndex::Add(const TopoDS_Shape& s) {
    if (slots_.empty()) {
        // A short list, as nearly all of a small body's are: looked along, and kept without a table.
        if (int i = LookAlong(s))
            return i;
        if (shapes_.capacity() == 0)
            shapes_.reserve(8);
        shapes_.push_back(s);
        const int n = Extent();
        if (n > kLinearLook)
            Rehash(4 * kLinearLook);
        return n;
    }
    if (int i = FindIndex(s))
        return i;
    shapes_.push_back(s);
    const int n = Extent();
    // At most half the slots in use keeps the runs short.
    if (2 * static_cast<size_t>(n) > slots_.size()) {
        Rehash(2 * slots_.size());
        return n;
    }
    size_t at = SlotOf(s, slots_.size());
    while (slots_[at] != 0)
        at = (at + 1) & (slots_.size() - 1);
    slots_[at] = n;
    return n;
}

void ShapeIndex::Rehash(size_t slots) {
    slots_.assign(slots, 0);
    for (size_t i = 0; i < shapes_.size(); ++i) {
        size_t at = SlotOf(shapes_[i], slots);
        while (slots_[at] != 0)
            at = (at + 1) & (slots - 1);
        slots_[at] = static_cast<int>(i) + 1;
    }
}

namespace {

// Adds the shape to the map; true when it was not there yet.
bool AddNew(ShapeIndex& map, const TopoDS_Shape& s) {
    const int before = map.Extent();
    return map.Add(s) > before;
}

// One depth-first walk fills every map. Each kind's map takes its shapes in the order the engine's explorer
// of that kind alone meets them (the order that queries and saved data rely on): the walk meets them in the
// same order, and a shape met again adds nothing new below it, so it is not walked again. The loops of a
// face are its wires, taken as the face is first walked; free wires are those met outside every face.
// The coedges are the children of each wire, met as the wire is walked, each with its edge's place: they
// are listed loops first, then free wires, so a walk that met its wires in another order (a body of sheets
// and wires) lists them wire by wire afterwards.
// A walk's own stack, its list of wires walked and the coedges met under them, kept from one walk to the
// next so that a new body's walk allocates none of them; each walk leaves them empty, holding no shape.
struct WalkLevel {
    TopoDS_Iterator children;
    bool inFace = false;
    bool face = false;
    bool wire = false;
};
struct WalkScratch {
    std::vector<WalkLevel> stack;
    ShapeIndex walkedWires;
    // Where the coedges of each walked wire start, and one more entry for the end of the last.
    std::vector<size_t> runs;
    std::vector<TopoDS_Shape> coedges;
    std::vector<int> coedgeEdges;
};
thread_local WalkScratch tWalk;

// Lists the coedges of the body's loops and free wires from what the walk met, in that order.
void ListCoedges(Topology& m, WalkScratch& walk) {
    const ShapeIndex& walked = walk.walkedWires;
    const ShapeIndex& loops = m.maps[kLoop];
    const ShapeIndex& wires = m.maps[kWire];
    // The same wire met the same way: its children are the coedges the walk met under it.
    auto sameAs = [](const TopoDS_Shape& a, const TopoDS_Shape& b) {
        return a.IsSame(b) && a.Orientation() == b.Orientation();
    };
    auto listed = [&](int i) -> const TopoDS_Shape& {
        return i <= loops.Extent() ? loops(i) : wires(i - loops.Extent());
    };
    bool inOrder = walked.Extent() == loops.Extent() + wires.Extent();
    for (int i = 1; inOrder && i <= walked.Extent(); ++i)
        inOrder = sameAs(walked(i), listed(i));
    // Moved rather than copied: a copy costs the shape's reference counts. The walk's lists keep their room.
    m.coedges.reserve(walk.coedges.size());
    if (inOrder) {
        for (TopoDS_Shape& c : walk.coedges)
            m.coedges.push_back(std::move(c));
        m.coedgeEdges = walk.coedgeEdges;
        return;
    }
    for (int i = 1; i <= loops.Extent() + wires.Extent(); ++i) {
        const TopoDS_Shape& wire = listed(i);
        const int w = walked.FindIndex(wire);
        if (w > 0 && sameAs(walked(w), wire)) {
            for (size_t c = walk.runs[w - 1]; c < walk.runs[w]; ++c) {
                m.coedges.push_back(walk.coedges[c]);
                m.coedgeEdges.push_back(walk.coedgeEdges[c]);
            }
            continue;
        }
        for (TopoDS_Iterator it(wire); it.More(); it.Next()) {
            m.coedges.push_back(it.Value());
            m.coedgeEdges.push_back(m.maps[kEdge].FindIndex(it.Value()));
        }
    }
}

void BuildMaps(const TopoDS_Shape& s, Topology& m) {
    for (auto& map : m.maps)
        map.Clear();
    m.coedges.clear();
    m.coedgeEdges.clear();
    m.ancestors.clear();
    m.around.clear();
    WalkScratch& walk = tWalk;
    ShapeIndex& walkedWires = walk.walkedWires;
    walkedWires.Clear();
    walk.runs.clear();
    walk.coedges.clear();
    walk.coedgeEdges.clear();
    // Whether the walk goes below the shape, after adding it where it belongs; an edge's place in the edge
    // map goes to `edge`.
    int edge = 0;
    auto visit = [&](const TopoDS_Shape& shape, bool inFace) {
        switch (shape.ShapeType()) {
        case TopAbs_SOLID:
            return AddNew(m.maps[kLump], shape);
        case TopAbs_SHELL:
            return AddNew(m.maps[kShell], shape);
        case TopAbs_FACE:
            return AddNew(m.maps[kFace], shape);
        case TopAbs_WIRE:
            if (!inFace)
                m.maps[kWire].Add(shape);
            return AddNew(walkedWires, shape);
        case TopAbs_EDGE: {
            const int before = m.maps[kEdge].Extent();
            edge = m.maps[kEdge].Add(shape);
            return edge > before;
        }
        case TopAbs_VERTEX:
            m.maps[kVertex].Add(shape);
            return false;
        default:
            return true;
        }
    };
    // An explicit stack: nesting read from a file may be deep.
    std::vector<WalkLevel>& stack = walk.stack;
    stack.clear();
    if (stack.capacity() < 8)
        stack.reserve(8);
    auto descend = [&](const TopoDS_Shape& shape, bool inFace) {
        stack.emplace_back();
        stack.back().children.Initialize(shape);
        stack.back().inFace = inFace;
        stack.back().face = shape.ShapeType() == TopAbs_FACE;
        stack.back().wire = shape.ShapeType() == TopAbs_WIRE;
        if (stack.back().wire)
            walk.runs.push_back(walk.coedges.size());
    };
    if (visit(s, false))
        descend(s, s.ShapeType() == TopAbs_FACE);
    while (!stack.empty()) {
        const size_t top = stack.size() - 1;
        if (!stack[top].children.More()) {
            stack.pop_back();
            continue;
        }
        // The child is read where the iterator holds it, and its level made in place: every copy of a
        // shape or an iterator costs its reference counts. Room is made first so that the child stays put.
        if (stack.size() == stack.capacity())
            stack.reserve(2 * stack.capacity());
        const TopoDS_Shape& child = stack[top].children.Value();
        const bool inFace = stack[top].inFace;
        // A face's wires are its loops, taken as the face is walked (in the face's own order, before
        // anything below them could add another).
        if (stack[top].face && child.ShapeType() == TopAbs_WIRE)
            m.maps[kLoop].Add(child);
        edge = 0;
        const bool below = visit(child, inFace);
        if (stack[top].wire) {
            walk.coedges.push_back(child);
            walk.coedgeEdges.push_back(edge);
        }
        if (below)
            descend(child, inFace || child.ShapeType() == TopAbs_FACE);
        stack[top].children.Next();
    }
    walk.runs.push_back(walk.coedges.size());
    ListCoedges(m, walk);
    walkedWires.Clear();
    walk.coedges.clear();
    walk.coedgeEdges.clear();
}

template <class Kind>
OwnedHandle MakeIn(void* slot) {
    static_assert(sizeof(Kind) == sizeof(ENTITY), "every handle kind fits the pool's slot");
    return OwnedHandle(new (slot) Kind);
}

OwnedHandle MakeHandle(HandleKind kind) {
    void* slot = TakeHandleSlot();
    switch (kind) {
    case kLump:
        return MakeIn<LUMP>(slot);
    case kShell:
        return MakeIn<SHELL>(slot);
    case kFace:
        return MakeIn<FACE>(slot);
    case kLoop:
        return MakeIn<LOOP>(slot);
    case kEdge:
        return MakeIn<EDGE>(slot);
    case kVertex:
        return MakeIn<VERTEX>(slot);
    case kWire:
        return MakeIn<WIRE>(slot);
    default:
        return MakeIn<COEDGE>(slot);
    }
}

// Edges of a body with faces are held in their curve's direction: the faces run a shared edge both ways,
// so it has no direction of its own there. An edge of a wire body keeps the direction the wire runs it, so
// that a member reversed in a profile stays a reversed edge and its start is where the wire enters it.
TopoDS_Shape Normalised(const TopoDS_Shape& s, HandleKind kind, const Topology& t) {
    return kind == kEdge && t.maps[kFace].Extent() > 0 ? s.Oriented(TopAbs_FORWARD) : s;
}

ENTITY* NewHandle(ENTITY* root, HandleKind kind, const TopoDS_Shape& s) {
    Topology& t = *Data(root).topology;
    t.owned.push_back(MakeHandle(kind));
    ENTITY* h = t.owned.back().get();
    Data(h).root = root;
    Data(h).shape = Normalised(s, kind, t);
    return h;
}

// The new sub-shapes an old one became, as indices into the new map, in ascending order.
std::vector<int> Successors(const TopoDS_Shape& old, const ShapeIndex& map,
                            const Handle(BRepTools_History) & history, bool tracked) {
    std::vector<int> out;
    if (tracked && !history.IsNull() && BRepTools_History::IsSupportedType(old)) {
        const TopTools_ListOfShape& modified = history->Modified(old);
        if (!modified.IsEmpty()) {
            for (TopTools_ListOfShape::Iterator it(modified); it.More(); it.Next())
                if (int i = map.FindIndex(it.Value()))
                    out.push_back(i);
            std::sort(out.begin(), out.end());
            out.erase(std::unique(out.begin(), out.end()), out.end());
            return out;
        }
        if (history->IsRemoved(old))
            return out;
    }
    if (int i = map.FindIndex(old))
        out.push_back(i);
    return out;
}

void Repoint(ENTITY* root, HandleKind kind, const std::vector<ENTITY*>& old, const ShapeIndex& map,
             const Handle(BRepTools_History) & history) {
    std::vector<ENTITY*>& list = Data(root).topology->lists[kind];
    if (old.empty()) {
        // Nothing to re-point (a new body): a fresh handle for each sub-shape.
        list.clear();
        // A kept topology has its room already.
        if (list.capacity() < static_cast<size_t>(map.Extent()))
            list.reserve(map.Extent());
        for (int i = 1; i <= map.Extent(); ++i)
            list.push_back(NewHandle(root, kind, map(i)));
        return;
    }
    bool tracked = kind == kFace || kind == kEdge || kind == kVertex;
    std::vector<ENTITY*> assigned(map.Extent() + 1, nullptr);
    for (ENTITY* h : old) {
        bool placed = false;
        for (int i : Successors(Data(h).shape, map, history, tracked)) {
            if (!assigned[i] && !placed) {
                assigned[i] = h;
                Data(h).shape = Normalised(map(i), kind, *Data(root).topology);
                placed = true;
            } else if (!assigned[i]) {
                // A further piece of a split: a new handle that carries what the attributes pass on.
                ENTITY* piece = NewHandle(root, kind, map(i));
                Data(piece).sides = Data(h).sides;
                Data(piece).cont = Data(h).cont;
                std::vector<ATTRIB*> attribs;
                for (ATTRIB* a = h->attrib(); a; a = a->next())
                    attribs.push_back(a);
                for (ATTRIB* a : attribs)
                    a->split_owner(piece);
                assigned[i] = piece;
            } else if (!placed) {
                // Merged into a sub-shape that another handle already holds.
                std::vector<ATTRIB*> attribs;
                for (ATTRIB* a = h->attrib(); a; a = a->next())
                    attribs.push_back(a);
                for (ATTRIB* a : attribs)
                    a->merge_owner(assigned[i], 1);
            }
        }
        if (!placed)
            Data(h).dead = true;
    }
    list.clear();
    for (int i = 1; i <= map.Extent(); ++i)
        list.push_back(assigned[i] ? assigned[i] : NewHandle(root, kind, map(i)));
}

} // namespace

ENTITY* RootOf(const ENTITY* e) {
    if (!e)
        return nullptr;
    ENTITY* root = Data(e).root;
    return root ? root : const_cast<ENTITY*>(e);
}

SPAtransf BodyTransf(const ENTITY* root) {
    TRANSFORM* t = Data(root).transform.get();
    return t ? t->transform() : SPAtransf();
}

bool EngineCanPlace(const SPAtransf& t) {
    const SPAmatrix& m = t.affine();
    double l0 = m.row(0).len();
    if (!(l0 > 1e-12) || !std::isfinite(l0) || !std::isfinite(t.scaling()) || std::fabs(t.scaling()) < 1e-12)
        return false;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(m.row(i).len() - l0) > 1e-9 * l0)
            return false;
        for (int j = i + 1; j < 3; ++j)
            if (std::fabs(m.row(i) % m.row(j)) > 1e-9 * l0 * l0)
                return false;
    }
    return true;
}

gp_Trsf ToTrsf(const SPAtransf& t) {
    if (!EngineCanPlace(t))
        throw Standard_ConstructionError("a shear or non-uniform scale cannot place a shape");
    const SPAmatrix& m = t.affine();
    double s = t.scaling();
    const SPAvector& d = t.translation();
    gp_Trsf trsf;
    // The engine works on column vectors: its matrix is the transpose of ours.
    trsf.SetValues(s * m.element(0, 0), s * m.element(1, 0), s * m.element(2, 0), d.x(), //
                   s * m.element(0, 1), s * m.element(1, 1), s * m.element(2, 1), d.y(), //
                   s * m.element(0, 2), s * m.element(1, 2), s * m.element(2, 2), d.z());
    return trsf;
}

bool HasFaces(const TopoDS_Shape& shape) {
    return !shape.IsNull() && TopExp_Explorer(shape, TopAbs_FACE).More();
}

TopoDS_Shell OneFaceSheet(const TopoDS_Shape& face) {
    BRep_Builder builder;
    TopoDS_Shell sheet;
    builder.MakeShell(sheet);
    builder.Add(sheet, face);
    return sheet;
}

TopoDS_Shape PlacedShape(const ENTITY* root) {
    const TopoDS_Shape& s = Data(root).shape;
    TRANSFORM* t = Data(root).transform.get();
    if (!t || t->transform().identity())
        return s;
    BRepBuilderAPI_Transform move(s, ToTrsf(t->transform()), Standard_True);
    return move.Shape();
}

BODY* NewBody(const TopoDS_Shape& shape) {
    BODY* body = new BODY;
    Data(body).topology = NewTopology();
    NoteCreated(body);
    Commit(body, shape, nullptr);
    return body;
}

void RebuildMaps(ENTITY* root) {
    BuildMaps(Data(root).shape, *Data(root).topology);
}

void SetPlacement(ENTITY* root, const SPAtransf* t) {
    NoteChange(root);
    EntityData& d = Data(root);
    if (!t)
        d.transform.reset();
    else if (d.transform)
        d.transform->set_transform(*t);
    else
        d.transform = std::make_unique<TRANSFORM>(*t);
}

void Commit(ENTITY* root, const TopoDS_Shape& result, const Handle(BRepTools_History) & history,
            const std::vector<ENTITY*>& absorbed) {
    NoteChange(root);
    for (ENTITY* other : absorbed)
        NoteChange(other);
    EntityData& rd = Data(root);
    Topology& topo = *rd.topology;
    // A new entity has no handles to re-point.
    std::vector<ENTITY*> old[kKindCount];
    if (!topo.owned.empty())
        for (int k = 0; k < kKindCount; ++k)
            old[k] = topo.lists[k];
    for (ENTITY* other : absorbed) {
        Topology& ot = *Data(other).topology;
        for (int k = 0; k < kKindCount; ++k)
            old[k].insert(old[k].end(), ot.lists[k].begin(), ot.lists[k].end());
        for (auto& h : ot.owned) {
            Data(h.get()).root = root;
            topo.owned.push_back(std::move(h));
        }
        ot.owned.clear();
        for (auto& l : ot.lists)
            l.clear();
    }

    // A bare edge or face lists itself among its edges or faces.
    HandleKind self = root->identity(1) == EDGE_TYPE   ? kEdge
                      : root->identity(1) == FACE_TYPE ? kFace
                                                       : kKindCount;
    bool bareEdge = self == kEdge;
    Topology& maps = topo;
    BuildMaps(result, maps);
    if (topo.owned.empty()) {
        // A new entity's handles, counted up front so that their list grows once.
        size_t count = maps.coedges.size();
        for (const ShapeIndex& map : maps.maps)
            count += map.Extent();
        topo.owned.reserve(count);
    }
    for (int k = 0; k < kCoedge; ++k)
        if (k != self)
            Repoint(root, HandleKind(k), old[k], maps.maps[k], history);
    if (self != kKindCount)
        topo.lists[self] = {root};
    // Coedges carry nothing of their own: they are made afresh.
    for (ENTITY* c : old[kCoedge])
        Data(c).dead = true;
    topo.lists[kCoedge].clear();
    if (topo.lists[kCoedge].capacity() < maps.coedges.size())
        topo.lists[kCoedge].reserve(maps.coedges.size());
    for (size_t i = 0; i < maps.coedges.size(); ++i) {
        // The shape moves into its handle: the list is not needed after.
        ENTITY* h = NewHandle(root, kCoedge, TopoDS_Shape());
        Data(h).shape = std::move(maps.coedges[i]);
        const int e = maps.coedgeEdges[i];
        Data(h).coedge_edge = static_cast<EDGE*>(bareEdge ? root : e ? topo.lists[kEdge][e - 1] : nullptr);
        topo.lists[kCoedge].push_back(h);
    }
    maps.coedges.clear();
    // A bare edge keeps its sense on its curve through every operation.
    rd.shape =
        bareEdge ? result.Oriented(rd.shape.IsNull() ? TopAbs_FORWARD : rd.shape.Orientation()) : result;
    for (ENTITY* other : absorbed)
        DeleteRoot(other);
}

// Gives each handle of the root the sub-shape at the same place in `shape` (the same structure).
void Reshape(ENTITY* root, const TopoDS_Shape& shape) {
    NoteChange(root);
    Topology& topo = *Data(root).topology;
    BuildMaps(shape, topo);
    for (int k = 0; k < kCoedge; ++k) {
        std::vector<ENTITY*>& list = topo.lists[k];
        for (size_t i = 0; i < list.size() && static_cast<int>(i) < topo.maps[k].Extent(); ++i)
            if (list[i] != root)
                Data(list[i]).shape = Normalised(topo.maps[k](static_cast<int>(i) + 1), HandleKind(k), topo);
    }
    std::vector<ENTITY*>& coedges = topo.lists[kCoedge];
    for (size_t i = 0; i < coedges.size() && i < topo.coedges.size(); ++i)
        Data(coedges[i]).shape = std::move(topo.coedges[i]);
    topo.coedges.clear();
    Data(root).shape =
        root->identity(1) == EDGE_TYPE ? shape.Oriented(Data(root).shape.Orientation()) : shape;
}

SPAtransf RelativePlacement(const ENTITY* moving, const ENTITY* fixed) {
    return BodyTransf(moving) * BodyTransf(fixed).inverse();
}

TopoDS_Shape AlignedShape(const ENTITY* moving, const ENTITY* fixed) {
    const SPAtransf relative = RelativePlacement(moving, fixed);
    if (relative.identity())
        return Data(moving).shape;
    return BRepBuilderAPI_Transform(Data(moving).shape, ToTrsf(relative), Standard_True).Shape();
}

PlacementAlign::PlacementAlign(ENTITY* moving, const ENTITY* fixed, const TopoDS_Shape* ready)
    : moving_(moving), original_(Data(moving).shape) {
    if (RelativePlacement(moving, fixed).identity())
        return;
    Reshape(moving, ready ? *ready : AlignedShape(moving, fixed));
    moved_ = true;
}

PlacementAlign::~PlacementAlign() {
    if (moved_ && !kept_)
        Reshape(moving_, original_);
}

const TopoDS_Shape& PlacementAlign::Shape() const {
    return Data(moving_).shape;
}

ENTITY* HandleOf(const ENTITY* root, const TopoDS_Shape& shape, HandleKind kind) {
    if (!root || !Data(root).topology || kind == kCoedge)
        return nullptr;
    const Topology& topo = *Data(root).topology;
    int i = topo.maps[kind].FindIndex(shape);
    return i > 0 && i <= static_cast<int>(topo.lists[kind].size()) ? topo.lists[kind][i - 1] : nullptr;
}

void CopyHandlesData(const ENTITY* from, ENTITY* to, const size_t offsets[kKindCount], int kinds) {
    const Topology& a = *Data(from).topology;
    Topology& b = *Data(to).topology;
    for (int k = 0; k < kinds; ++k) {
        if (offsets[k] + a.lists[k].size() > b.lists[k].size())
            continue;
        for (size_t i = 0; i < a.lists[k].size(); ++i) {
            ENTITY* src = a.lists[k][i];
            ENTITY* dst = b.lists[k][offsets[k] + i];
            if (src == from)
                continue;
            Data(dst).sides = Data(src).sides;
            Data(dst).cont = Data(src).cont;
            for (ATTRIB* at = src->attrib(); at; at = at->next())
                if (ATTRIB* copy = at->make_copy())
                    copy->move(dst);
        }
    }
}

void CopyHandleData(const ENTITY* from, ENTITY* to) {
    const Topology& a = *Data(from).topology;
    const Topology& b = *Data(to).topology;
    size_t offsets[kKindCount] = {};
    // A kind whose count differs has no handle at the same place: it is left out, as a kind running
    // past the end is.
    for (int k = 0; k < kKindCount; ++k)
        if (a.lists[k].size() != b.lists[k].size())
            offsets[k] = b.lists[k].size() + 1;
    CopyHandlesData(from, to, offsets, kKindCount);
    for (ATTRIB* at = from->attrib(); at; at = at->next())
        if (ATTRIB* copy = at->make_copy())
            copy->move(to);
    if (Data(from).transform)
        SetPlacement(to, &Data(from).transform->transform());
}
