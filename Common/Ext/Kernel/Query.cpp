// Topology queries, copies, deletion, and bodies made from edges and faces of others.
#include "Kernel/KernelPrivate.h"

#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Surface.hxx>
#include <ShapeAnalysis_Edge.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Vertex.hxx>

#include <algorithm>

namespace {

TopAbs_ShapeEnum TopAbsKind(HandleKind kind) {
    static const TopAbs_ShapeEnum kinds[] = {TopAbs_SOLID, TopAbs_SHELL,  TopAbs_FACE, TopAbs_WIRE,
                                             TopAbs_EDGE,  TopAbs_VERTEX, TopAbs_WIRE, TopAbs_EDGE};
    return kinds[kind];
}

// The handle kind whose map holds every shape of the type; -1 for a wire (loops and free wires are
// mapped apart) and for the types no map holds.
int MapKindOf(TopAbs_ShapeEnum type) {
    switch (type) {
    case TopAbs_SOLID:
        return kLump;
    case TopAbs_SHELL:
        return kShell;
    case TopAbs_FACE:
        return kFace;
    case TopAbs_EDGE:
        return kEdge;
    case TopAbs_VERTEX:
        return kVertex;
    default:
        return -1;
    }
}

// The places in the map of `outer` of the shapes around each shape (of engine type `innerType`) of the map
// of `inner`, made when first asked for: every shape of the outer map notes its place under each inner
// shape it holds, each time its explorer meets it (a seam edge twice under its face).
const Topology::Around& AroundOf(Topology& topo, HandleKind inner, TopAbs_ShapeEnum innerType,
                                 HandleKind outer) {
    for (const Topology::Around& around : topo.around)
        if (around.inner == inner && around.outer == outer)
            return around;
    const ShapeIndex& inners = topo.maps[inner];
    std::vector<std::pair<int, int>> pairs; // (inner place, outer place)
    const ShapeIndex& outers = topo.maps[outer];
    std::vector<TopoDS_Iterator> stack;
    for (int o = 1; o <= outers.Extent(); ++o)
        ForEachInside(outers(o), innerType, stack, [&](const TopoDS_Shape& inside) {
            if (const int i = inners.FindIndex(inside))
                pairs.emplace_back(i, o);
        });
    std::sort(pairs.begin(), pairs.end());
    Topology::Around around;
    around.inner = inner;
    around.outer = outer;
    around.starts.assign(static_cast<size_t>(inners.Extent()) + 1, 0);
    around.places.reserve(pairs.size());
    for (const auto& [i, o] : pairs) {
        ++around.starts[static_cast<size_t>(i)];
        around.places.push_back(o);
    }
    for (size_t i = 1; i < around.starts.size(); ++i)
        around.starts[i] += around.starts[i - 1];
    topo.around.push_back(std::move(around));
    return topo.around.back();
}

// The handles of one kind that lie in the entity, or for a smaller entity those that contain it, in the
// body's order.
void Collect(ENTITY* entity, HandleKind kind, ENTITY_LIST& list) {
    CheckEntity(entity);
    ENTITY* root = RootOf(entity);
    if (!Data(root).topology)
        return;
    const std::vector<ENTITY*>& handles = Data(root).topology->lists[kind];
    if (entity == root) {
        EntityListFill::Append(list, handles);
        return;
    }
    const TopoDS_Shape& s = Data(entity).shape;
    TopAbs_ShapeEnum want = TopAbsKind(kind);
    if (s.ShapeType() == want) {
        // The one shape of that kind inside it is itself (an edge's coedges, a face's own handle).
        for (ENTITY* h : handles)
            if (Data(h).shape.IsSame(s))
                list.add(h);
        return;
    }
    if (s.ShapeType() < want) {
        TopTools_IndexedMapOfShape inside;
        TopExp::MapShapes(s, want, inside);
        for (ENTITY* h : handles)
            if (inside.Contains(Data(h).shape))
                list.add(h);
        return;
    }
    if (kind == kCoedge) {
        for (ENTITY* h : handles)
            if (Data(h).shape.IsSame(s))
                list.add(h);
        return;
    }
    Topology& topo = *Data(root).topology;
    const int own = MapKindOf(s.ShapeType());
    if (own >= 0) {
        const int place = topo.maps[own].FindIndex(s);
        if (place == 0)
            return;
        const Topology::Around& around = AroundOf(topo, static_cast<HandleKind>(own), s.ShapeType(), kind);
        for (int at = around.starts[place - 1]; at < around.starts[place]; ++at)
            list.add(handles[around.places[at] - 1]);
        return;
    }
    auto key = std::make_pair(static_cast<int>(s.ShapeType()), static_cast<int>(kind));
    auto found = topo.ancestors.find(key);
    if (found == topo.ancestors.end()) {
        // Every shape of the wanted type, each time the body's explorer meets it, notes its place under
        // each shape of the entity's type it holds (a seam edge twice under its face).
        found =
            topo.ancestors
                .emplace(key, NCollection_DataMap<TopoDS_Shape, std::vector<int>, TopTools_ShapeMapHasher>())
                .first;
        auto& places = found->second;
        for (TopExp_Explorer around(Data(root).shape, want); around.More(); around.Next()) {
            const int i = topo.maps[kind].FindIndex(around.Current());
            if (!i)
                continue;
            for (TopExp_Explorer inside(around.Current(), s.ShapeType()); inside.More(); inside.Next()) {
                std::vector<int>* list = places.ChangeSeek(inside.Current());
                if (!list)
                    list = places.Bound(inside.Current(), std::vector<int>());
                list->push_back(i);
            }
        }
    }
    std::vector<int> at;
    if (const std::vector<int>* around = found->second.Seek(s))
        at = *around;
    std::sort(at.begin(), at.end());
    for (int i : at)
        list.add(handles[i - 1]);
}

} // namespace

EDGE* NewBareEdge(const TopoDS_Shape& edge) {
    EDGE* e = new EDGE;
    Data(e).topology = NewTopology();
    NoteCreated(e);
    Commit(e, edge, nullptr);
    return e;
}

outcome api_get_faces(ENTITY* entity, ENTITY_LIST& list) {
    return Guarded([&] { Collect(entity, kFace, list); });
}

outcome api_get_edges(ENTITY* entity, ENTITY_LIST& list) {
    return Guarded([&] { Collect(entity, kEdge, list); });
}

outcome api_get_vertices(ENTITY* entity, ENTITY_LIST& list) {
    return Guarded([&] { Collect(entity, kVertex, list); });
}

outcome api_get_coedges(ENTITY* entity, ENTITY_LIST& list) {
    return Guarded([&] { Collect(entity, kCoedge, list); });
}

outcome api_get_lumps(ENTITY* entity, ENTITY_LIST& list) {
    return Guarded([&] { Collect(entity, kLump, list); });
}

outcome api_get_shells(ENTITY* entity, ENTITY_LIST& list) {
    return Guarded([&] { Collect(entity, kShell, list); });
}

outcome api_get_loops(ENTITY* entity, ENTITY_LIST& list) {
    return Guarded([&] { Collect(entity, kLoop, list); });
}

outcome api_get_wires(ENTITY* entity, ENTITY_LIST& list) {
    return Guarded([&] { Collect(entity, kWire, list); });
}

namespace {

// Tolerances up to this are the engine's ordinary ones; beyond it an edge or vertex is tolerant.
constexpr double kTolerantAbove = 1e-6;

double ToleranceOf(const ENTITY* e) {
    const TopoDS_Shape& s = Data(e).shape;
    if (s.ShapeType() == TopAbs_EDGE)
        return BRep_Tool::Tolerance(TopoDS::Edge(s));
    if (s.ShapeType() == TopAbs_VERTEX)
        return BRep_Tool::Tolerance(TopoDS::Vertex(s));
    return 0;
}

void CollectTolerant(ENTITY* entity, HandleKind kind, ENTITY_LIST& list) {
    ENTITY_LIST all;
    Collect(entity, kind, all);
    for (int i = 0; i < all.count(); ++i) {
        const ENTITY* e = all[i];
        if (kind == kCoedge)
            e = Data(e).coedge_edge;
        if (e && ToleranceOf(e) > kTolerantAbove)
            list.add(all[i]);
    }
}

} // namespace

outcome api_get_tedges(ENTITY* entity, ENTITY_LIST& list) {
    return Guarded([&] { CollectTolerant(entity, kEdge, list); });
}

outcome api_get_tcoedges(ENTITY* entity, ENTITY_LIST& list) {
    return Guarded([&] { CollectTolerant(entity, kCoedge, list); });
}

outcome api_get_tvertices(ENTITY* entity, ENTITY_LIST& list) {
    return Guarded([&] { CollectTolerant(entity, kVertex, list); });
}

outcome api_calculate_edge_tolerance(EDGE* edge, double& tolerance) {
    return Guarded([&] {
        CheckEntity(edge);
        if (!is_EDGE(edge))
            Fail(KERN_WRONG_TYPE, "not an edge", edge);
        double deviation = 0;
        ShapeAnalysis_Edge().CheckSameParameter(TopoDS::Edge(Data(edge).shape), deviation);
        tolerance = deviation;
    });
}

outcome api_get_owner(ENTITY* entity, ENTITY*& owner) {
    return Guarded([&] {
        CheckEntity(entity);
        if (entity->identity(1) == ATTRIB_TYPE)
            entity = static_cast<ATTRIB*>(entity)->entity();
        if (!entity)
            Fail(KERN_NULL_ENTITY, "an attribute without owner");
        owner = RootOf(entity);
    });
}

outcome api_copy_body(BODY* body, BODY*& copy) {
    return Guarded([&] {
        CheckBody(body);
        BRepBuilderAPI_Copy engine(Data(body).shape, Standard_True, Standard_False);
        BODY* made = NewBody(engine.Shape());
        CopyHandleData(body, made);
        copy = made;
    });
}

outcome api_copy_entity(ENTITY* entity, ENTITY*& copy) {
    return Guarded([&] {
        CheckEntity(entity);
        if (is_BODY(entity)) {
            BODY* made = nullptr;
            outcome r = api_copy_body(static_cast<BODY*>(entity), made);
            if (!r.ok())
                sys_error(r.error_number());
            copy = made;
            return;
        }
        if (is_EDGE(entity)) {
            BRepBuilderAPI_Copy engine(Data(entity).shape, Standard_True, Standard_False);
            ENTITY* made = NewBareEdge(engine.Shape());
            for (ATTRIB* a = entity->attrib(); a; a = a->next())
                if (ATTRIB* c = a->make_copy())
                    c->move(made);
            copy = made;
            return;
        }
        if (entity->identity(1) == APOINT_TYPE) {
            copy = new APOINT(static_cast<APOINT*>(entity)->coords());
            NoteCreated(copy);
            return;
        }
        Fail(KERN_WRONG_TYPE, "only bodies, edges and points are copied", entity);
    });
}

outcome api_del_entity(ENTITY* entity) {
    return Guarded([&] {
        if (!entity)
            Fail(KERN_NULL_ENTITY);
        if (entity->identity(1) == ATTRIB_TYPE) {
            static_cast<ATTRIB*>(entity)->lose();
            return;
        }
        if (Data(entity).root)
            Fail(KERN_WRONG_TYPE, "a part of a body is deleted with its body", entity);
        if (entity->is_dead())
            Fail(KERN_DEAD_ENTITY, nullptr, entity);
        DeleteRoot(entity);
    });
}

outcome api_edge(EDGE* edge, EDGE*& copy) {
    return Guarded([&] {
        CheckEntity(edge);
        if (!is_EDGE(edge))
            Fail(KERN_WRONG_TYPE, "an edge was expected", edge);
        BRepBuilderAPI_Copy engine(Data(edge).shape, Standard_True, Standard_False);
        copy = NewBareEdge(engine.Shape());
        copy->set_sense(edge->sense());
    });
}

namespace {

// The wire of the edges in order: of copies of them, or of the bare edges themselves.
TopoDS_Wire EdgesJoined(int count, EDGE* edges[], bool themselves) {
    if (count <= 0 || !edges)
        Fail(KERN_EMPTY_LIST);
    BRepBuilderAPI_MakeWire wire;
    for (int i = 0; i < count; ++i) {
        CheckEntity(edges[i]);
        if (!is_EDGE(edges[i]))
            Fail(KERN_WRONG_TYPE, "an edge was expected", edges[i]);
        const TopoDS_Shape& shape = Data(edges[i]).shape;
        if (!themselves) {
            wire.Add(TopoDS::Edge(BRepBuilderAPI_Copy(shape, Standard_True, Standard_False).Shape()));
        } else {
            // An edge of a body, or one listed twice, would share its shape with what still holds it.
            if (Data(edges[i]).root || std::find(edges, edges + i, edges[i]) != edges + i)
                Fail(KERN_WRONG_TYPE, "only bare edges, each listed once, go into the wire themselves",
                     edges[i]);
            // The wire would hold the edge's shape where it lies unplaced.
            if (Data(edges[i]).transform && !Data(edges[i]).transform->transform().identity())
                Fail(KERN_WRONG_TYPE, "a placed edge goes into a wire as a copy", edges[i]);
            wire.Add(TopoDS::Edge(shape));
        }
        if (!wire.IsDone())
            Fail(KERN_FAILED, "the edges do not join", edges[i]);
    }
    return wire.Wire();
}

} // namespace

outcome api_make_ewire(int count, EDGE* edges[], BODY*& body) {
    return Guarded([&] { body = NewBody(EdgesJoined(count, edges, false)); });
}

outcome api_make_ewire_of_bare_edges(int count, EDGE* edges[], BODY*& body) {
    return Guarded([&] {
        body = NewBody(EdgesJoined(count, edges, true));
        for (int i = 0; i < count; ++i)
            DeleteRoot(edges[i]);
    });
}

namespace {

// Whether the face's parts are laid out as the direct copy below takes them: every part where its parent
// holds it (no placement anywhere), each edge once in the face, and only wires below the face, edges below
// the wires and vertices below the edges. Its edges' curves are looked at as they are copied.
bool DirectlyCopyable(const TopoDS_Face& face) {
    if (!face.Location().IsIdentity() || BRep_Tool::Surface(face).IsNull())
        return false;
    std::vector<const TopoDS_TShape*> edges;
    for (TopoDS_Iterator wires(face, Standard_False); wires.More(); wires.Next()) {
        const TopoDS_Shape& wire = wires.Value();
        if (wire.ShapeType() != TopAbs_WIRE || !wire.Location().IsIdentity())
            return false;
        for (TopoDS_Iterator it(wire, Standard_False); it.More(); it.Next()) {
            const TopoDS_Shape& edge = it.Value();
            if (edge.ShapeType() != TopAbs_EDGE || !edge.Location().IsIdentity() ||
                std::find(edges.begin(), edges.end(), edge.TShape().get()) != edges.end())
                return false;
            edges.push_back(edge.TShape().get());
            for (TopoDS_Iterator vx(edge, Standard_False); vx.More(); vx.Next())
                if (vx.Value().ShapeType() != TopAbs_VERTEX || !vx.Value().Location().IsIdentity())
                    return false;
        }
    }
    return true;
}

// The flags the engine's copier passes from each part to its copy.
void CopyShapeFlags(const TopoDS_Shape& from, TopoDS_Shape& to) {
    to.Modified(from.Modified());
    to.Checked(from.Checked());
    to.Orientable(from.Orientable());
    to.Closed(from.Closed());
    to.Infinite(from.Infinite());
    to.Convex(from.Convex());
}

} // namespace

TopoDS_Shape CopiedFace(const TopoDS_Shape& shape) {
    if (shape.IsNull() || shape.ShapeType() != TopAbs_FACE || !DirectlyCopyable(TopoDS::Face(shape)))
        return TopoDS_Shape();
    // The engine's copier builds the copy with these very builder calls, in this order (the order sets
    // ranges and flags: a pcurve takes the range its edge's curve has then), but first maps every part and
    // its neighbours and keeps a progress scope at every level, which costs several times the copy itself
    // for a face of a few edges.
    const TopoDS_Face& face = TopoDS::Face(shape);
    TopLoc_Location surfaceAt;
    const Handle(Geom_Surface)& ownSurface = BRep_Tool::Surface(face, surfaceAt);
    BRep_Builder builder;
    // An edge without a curve of its own, or one with two curves on the face's surface (a seam, whose two
    // curves the copier pairs up anew), leaves the face to the copier: the copy made so far is dropped.
    bool refused = false;
    const TopoDS_Edge none;
    std::vector<std::pair<const TopoDS_TShape*, TopoDS_Vertex>> vertices;
    vertices.reserve(8);
    auto vertexCopy = [&](const TopoDS_Vertex& v) -> TopoDS_Vertex& {
        for (auto& [from, to] : vertices)
            if (from == v.TShape().get())
                return to;
        TopoDS_Vertex made;
        builder.MakeVertex(made, BRep_Tool::Pnt(v), BRep_Tool::Tolerance(v));
        CopyShapeFlags(v, made);
        vertices.emplace_back(v.TShape().get(), made);
        return vertices.back().second;
    };
    std::vector<std::pair<const TopoDS_TShape*, TopoDS_Edge>> edges;
    edges.reserve(8);
    auto edgeCopy = [&](const TopoDS_Edge& e) -> const TopoDS_Edge& {
        for (const auto& [from, to] : edges)
            if (from == e.TShape().get())
                return to;
        TopLoc_Location at;
        Standard_Real first, last;
        const Handle(Geom_Curve)& own = BRep_Tool::Curve(e, at, first, last);
        if (refused || own.IsNull() || BRep_Tool::IsClosed(e, ownSurface, surfaceAt)) {
            refused = true;
            return none;
        }
        Handle(Geom_Curve) curve = Handle(Geom_Curve)::DownCast(own->Copy());
        TopoDS_Edge made;
        builder.MakeEdge(made, curve, at.Predivided(e.Location()), BRep_Tool::Tolerance(e));
        made.Location(e.Location());
        builder.SameParameter(made, BRep_Tool::SameParameter(e));
        builder.SameRange(made, BRep_Tool::SameRange(e));
        for (TopoDS_Iterator it(e, Standard_False); it.More(); it.Next())
            builder.Add(made, vertexCopy(TopoDS::Vertex(it.Value())).Oriented(it.Value().Orientation()));
        const TopAbs_Orientation along =
            e.Orientation() == TopAbs_REVERSED ? TopAbs_REVERSED : TopAbs_FORWARD;
        // As the edge's explorer meets them, without its allocations: the edge holds only vertices.
        for (TopoDS_Iterator vx(e.Oriented(along)); vx.More(); vx.Next()) {
            const TopoDS_Vertex& v = TopoDS::Vertex(vx.Value());
            TopAbs_Orientation relative = v.Orientation();
            if (along == TopAbs_REVERSED)
                relative = TopAbs::Reverse(relative);
            TopoDS_Vertex copy = vertexCopy(v);
            copy.Orientation(relative);
            builder.UpdateVertex(copy, BRep_Tool::Parameter(v, e), made, BRep_Tool::Tolerance(v));
        }
        CopyShapeFlags(e, made);
        edges.emplace_back(e.TShape().get(), made);
        return edges.back().second;
    };
    Handle(Geom_Surface) surface = Handle(Geom_Surface)::DownCast(ownSurface->Copy());
    TopoDS_Face made;
    builder.MakeFace(made, surface, surfaceAt.Predivided(face.Location()), BRep_Tool::Tolerance(face));
    made.Location(face.Location());
    builder.NaturalRestriction(made, BRep_Tool::NaturalRestriction(face));
    for (TopoDS_Iterator wires(face, Standard_False); wires.More(); wires.Next()) {
        const TopoDS_Shape& wire = wires.Value();
        TopoDS_Shape copy = wire.EmptyCopied();
        copy.Orientation(TopAbs_FORWARD);
        for (TopoDS_Iterator it(wire, Standard_False); it.More(); it.Next()) {
            const TopoDS_Edge& edge = edgeCopy(TopoDS::Edge(it.Value()));
            if (refused)
                return TopoDS_Shape();
            builder.Add(copy, edge.Oriented(it.Value().Orientation()));
        }
        CopyShapeFlags(wire, copy);
        builder.Add(made, copy.Oriented(wire.Orientation()));
    }
    // The pcurves once every edge is made, each edge as the face's explorer meets it.
    const TopAbs_Orientation along = face.Orientation() == TopAbs_REVERSED ? TopAbs_REVERSED : TopAbs_FORWARD;
    for (TopoDS_Iterator wires(face.Oriented(along)); wires.More(); wires.Next())
        for (TopoDS_Iterator it(wires.Value()); it.More(); it.Next()) {
            const TopoDS_Edge& e = TopoDS::Edge(it.Value());
            Standard_Real first, last;
            Handle(Geom2d_Curve) pcurve = BRep_Tool::CurveOnSurface(e, face, first, last);
            if (!pcurve.IsNull())
                pcurve = Handle(Geom2d_Curve)::DownCast(pcurve->Copy());
            builder.UpdateEdge(edgeCopy(e), pcurve, made, 0.);
        }
    CopyShapeFlags(face, made);
    return made.Oriented(face.Orientation());
}

outcome api_sheet_from_ff(int count, FACE* faces[], BODY*& body) {
    return Guarded([&] {
        if (count <= 0 || !faces)
            Fail(KERN_EMPTY_LIST);
        BRep_Builder builder;
        TopoDS_Compound group;
        builder.MakeCompound(group);
        for (int i = 0; i < count; ++i) {
            CheckEntity(faces[i]);
            if (!is_FACE(faces[i]))
                Fail(KERN_WRONG_TYPE, "a face was expected", faces[i]);
            builder.Add(group, Data(faces[i]).shape);
        }
        TopoDS_Shell shell;
        builder.MakeShell(shell);
        TopoDS_Shape one = count == 1 ? CopiedFace(Data(faces[0]).shape) : TopoDS_Shape();
        if (!one.IsNull()) {
            builder.Add(shell, one);
        } else {
            // One copy of all of them keeps the edges that the faces share.
            BRepBuilderAPI_Copy engine(group, Standard_True, Standard_False);
            TopTools_IndexedMapOfShape copied;
            TopExp::MapShapes(engine.Shape(), TopAbs_FACE, copied);
            for (int i = 1; i <= copied.Extent(); ++i)
                builder.Add(shell, copied(i));
        }
        BODY* made = NewBody(shell);
        ENTITY* source = RootOf(faces[0]);
        if (Data(source).transform)
            SetPlacement(made, &Data(source).transform->transform());
        const std::vector<ENTITY*>& madeFaces = Data(made).topology->lists[kFace];
        for (int i = 0; i < count && i < static_cast<int>(madeFaces.size()); ++i)
            for (ATTRIB* a = faces[i]->attrib(); a; a = a->next())
                if (ATTRIB* c = a->make_copy())
                    c->move(madeFaces[i]);
        body = made;
    });
}

outcome api_body_to_2d(BODY* body) {
    return Guarded([&] {
        CheckBody(body);
        NoteChange(body);
        for (ENTITY* f : Data(body).topology->lists[kFace]) {
            Data(f).sides = DOUBLE_SIDED;
            Data(f).cont = BOTH_OUTSIDE;
        }
    });
}
