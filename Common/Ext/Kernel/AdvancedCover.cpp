// The advanced cover over the engine's plate filling: a circuit of edges covered by a new face, or a face
// of a body given a new surface through its own boundary.
#include "Kernel/AdvancedCover.h"

#include "Kernel/KernelPrivate.h"

#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepClass_FaceClassifier.hxx>
#include <BRepFill_Filling.hxx>
#include <BRepTools.hxx>
#include <BRepTools_ReShape.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <GeomLProp_SLProps.hxx>
#include <ShapeFix_Edge.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>

#include <algorithm>
#include <cmath>

void acovr_options::set_guides(const ENTITY_LIST& guides, double tolerance) {
    guides_.clear();
    guides_.add(guides);
    guide_tolerance_ = tolerance;
}

void acovr_options::set_boundary_constraints(const ENTITY_LIST& edges,
                                             const acovr_edge_constraint& constraint) {
    for (int i = 0; i < edges.count(); ++i) {
        const ENTITY* edge = edges[i];
        auto known = std::find_if(constraints_.begin(), constraints_.end(),
                                  [&](const auto& entry) { return entry.first == edge; });
        if (known != constraints_.end())
            known->second = constraint;
        else
            constraints_.emplace_back(edge, constraint);
    }
}

const acovr_edge_constraint* acovr_options::get_boundary_constraint(const ENTITY* edge) const {
    for (const auto& entry : constraints_)
        if (entry.first == edge)
            return &entry.second;
    return nullptr;
}

namespace {

// The plate's points along each boundary curve: its own default for a few curves, fewer on each of many
// so that the plate's system (which grows with the cube of its points) stays small.
constexpr int kPointsPerCurve = 15;
constexpr int kLeastPointsPerCurve = 3;
constexpr int kMostBoundaryPoints = 240;
// Tolerances of the engine's filling used where no constraint asks for another.
constexpr double kDefaultPositionTolerance = 0.0001;
constexpr double kDefaultAngleTolerance = 0.01;
constexpr double kLeastTolerance = 1e-7;
// The highest degree of the covering surface; spans are the caller's.
constexpr int kMostDegree = 8;
constexpr int kMostSpans = 1000;

void CheckOptions(const acovr_options& options) {
    if (options.get_max_spans() < 1 || options.get_max_spans() > kMostSpans)
        Fail(KERN_BAD_SIZE, "the most spans of a cover must lie in 1 ... 1000");
    const double guideTolerance = options.get_guide_tolerance();
    if (options.get_guides().count() > 0 && (!std::isfinite(guideTolerance) || guideTolerance <= 0))
        Fail(KERN_BAD_SIZE, "guide tolerance");
    if (FACE* initial = options.get_initial_face()) {
        CheckEntity(initial);
        if (!is_FACE(initial))
            Fail(KERN_WRONG_TYPE, "the initial face of a cover must be a face", initial);
    }
}

// The shape of a handle moved from its own top-level entity's space into `frame`'s.
// A null frame is model space.
TopoDS_Shape ShapeInFrame(const ENTITY* e, const ENTITY* frame) {
    const SPAtransf relative = frame ? RelativePlacement(RootOf(e), frame) : BodyTransf(RootOf(e));
    if (relative.identity())
        return Data(e).shape;
    return BRepBuilderAPI_Transform(Data(e).shape, ToTrsf(relative), Standard_True).Shape();
}

// What the filling is given, gathered in one top-level entity's space.
struct CoverInput {
    std::vector<TopoDS_Edge> bounds;
    std::vector<TopoDS_Face> supports; // the face to be tangent to for each bound (null: through it only)
    std::vector<TopoDS_Edge> freeEdges;
    std::vector<gp_Pnt> freePoints;
    double positionTolerance = kDefaultPositionTolerance;
    double angleTolerance = kDefaultAngleTolerance;
    TopoDS_Face initial;
};

// The guides as free curves and points of the cover, in `frame`'s space.
void AddGuides(const acovr_options& options, const ENTITY* frame, CoverInput& input) {
    const ENTITY_LIST& guides = options.get_guides();
    for (int i = 0; i < guides.count(); ++i) {
        ENTITY* guide = guides[i];
        CheckEntity(guide);
        if (!is_VERTEX(guide) && !is_EDGE(guide) && !is_BODY(guide))
            Fail(KERN_WRONG_TYPE, "a guide of a cover must be a vertex, an edge or a wire body", guide);
        const TopoDS_Shape shape = ShapeInFrame(guide, frame);
        bool anyEdge = false;
        for (TopExp_Explorer e(shape, TopAbs_EDGE); e.More(); e.Next()) {
            const TopoDS_Edge& edge = TopoDS::Edge(e.Current());
            if (BRep_Tool::Degenerated(edge))
                continue;
            input.freeEdges.push_back(edge);
            anyEdge = true;
        }
        if (!anyEdge)
            for (TopExp_Explorer v(shape, TopAbs_VERTEX); v.More(); v.Next())
                input.freePoints.push_back(BRep_Tool::Pnt(TopoDS::Vertex(v.Current())));
    }
    if (guides.count() > 0)
        input.positionTolerance = std::min(input.positionTolerance, options.get_guide_tolerance());
    if (FACE* initial = options.get_initial_face())
        input.initial = TopoDS::Face(ShapeInFrame(initial, frame));
}

// A bound of the cover: the edge, held tangent to `beyond` when its constraint asks for it and there is a
// face beyond it.
void AddBound(const acovr_options& options, const ENTITY* handle, const TopoDS_Edge& edge,
              const TopoDS_Face& beyond, CoverInput& input) {
    if (BRep_Tool::Degenerated(edge))
        Fail(KERN_COVER_FAILED, "a cover cannot be bounded by an edge that has shrunk to a point");
    TopoDS_Face support;
    if (const acovr_edge_constraint* constraint = options.get_boundary_constraint(handle)) {
        const double position = constraint->get_position_tolerance();
        if (!std::isfinite(position) || position <= 0)
            Fail(KERN_BAD_SIZE, "position tolerance of an edge constraint");
        input.positionTolerance = std::min(input.positionTolerance, position);
        if (constraint->get_continuity() == acovr_G1 && !beyond.IsNull()) {
            const double angle = constraint->get_tangent_tolerance();
            if (!std::isfinite(angle) || angle <= 0)
                Fail(KERN_BAD_SIZE, "tangent tolerance of an edge constraint");
            input.angleTolerance = std::min(input.angleTolerance, angle);
            support = beyond;
        }
    }
    input.bounds.push_back(edge);
    input.supports.push_back(support);
}

// The distance from the point to the surface; infinite when the point has no foot on it.
double DistanceToSurface(const gp_Pnt& p, const Handle(Geom_Surface) & surface) {
    GeomAPI_ProjectPointOnSurf project(p, surface);
    return project.IsDone() && project.NbPoints() > 0 ? project.LowerDistance() : HUGE_VAL;
}

// True when the surface passes within the tolerance of every guide point and of points along every guide
// curve.
bool PassesGuides(const CoverInput& input, const Handle(Geom_Surface) & surface, double tolerance) {
    constexpr int kSamples = 8;
    for (const gp_Pnt& p : input.freePoints)
        if (DistanceToSurface(p, surface) > tolerance)
            return false;
    for (const TopoDS_Edge& e : input.freeEdges) {
        double first = 0, last = 0;
        const Handle(Geom_Curve) c = BRep_Tool::Curve(e, first, last);
        if (c.IsNull())
            continue;
        for (int i = 0; i <= kSamples; ++i)
            if (DistanceToSurface(c->Value(first + (last - first) * i / kSamples), surface) > tolerance)
                return false;
    }
    return true;
}

struct Filled {
    TopoDS_Face face;
    Handle(Geom_Surface) surface;
};

Filled Fill(const CoverInput& input, const acovr_options& options) {
    if (input.bounds.empty())
        Fail(KERN_COVER_FAILED, "a cover needs edges around it");
    PollInterrupt();
    const int bounds = static_cast<int>(input.bounds.size());
    const int points =
        std::max(kLeastPointsPerCurve, std::min(kPointsPerCurve, kMostBoundaryPoints / bounds));
    const double tolerance = std::max(kLeastTolerance, input.positionTolerance);
    BRepFill_Filling fill(3, points, 2, Standard_False, 0.00001, tolerance, input.angleTolerance, 0.1,
                          kMostDegree, options.get_max_spans());
    if (!input.initial.IsNull())
        fill.LoadInitSurface(input.initial);
    for (int i = 0; i < bounds; ++i) {
        if (input.supports[i].IsNull())
            fill.Add(input.bounds[i], GeomAbs_C0, Standard_True);
        else
            fill.Add(input.bounds[i], input.supports[i], GeomAbs_G1, Standard_True);
    }
    for (const TopoDS_Edge& e : input.freeEdges)
        fill.Add(e, GeomAbs_C0, Standard_False);
    for (const gp_Pnt& p : input.freePoints)
        fill.Add(p);
    fill.Build();
    PollInterrupt();
    if (!fill.IsDone())
        Fail(KERN_COVER_FAILED, "the edges cannot be covered by one smooth face");
    Filled out;
    out.face = fill.Face();
    if (out.face.IsNull())
        Fail(KERN_COVER_FAILED, "the edges cannot be covered by one smooth face");
    out.surface = BRep_Tool::Surface(out.face);
    if (out.surface.IsNull())
        Fail(KERN_COVER_FAILED, "the cover has no surface");
    // A cover that misses a guide is not the shape that was asked for.
    if (options.get_guides().count() > 0 && !PassesGuides(input, out.surface, options.get_guide_tolerance()))
        Fail(KERN_COVER_FAILED, "the cover cannot pass through every guide within its tolerance");
    return out;
}

// The faces of the shape on each edge.
TopTools_IndexedDataMapOfShapeListOfShape EdgeFaceMap(const TopoDS_Shape& shape) {
    TopTools_IndexedDataMapOfShapeListOfShape map;
    TopExp::MapShapesAndAncestors(shape, TopAbs_EDGE, TopAbs_FACE, map);
    return map;
}

// The face on the edge other than `face` (any face when `face` is null); null when there is none.
TopoDS_Face FaceBeyond(const TopTools_IndexedDataMapOfShapeListOfShape& edgeFaces, const TopoDS_Edge& edge,
                       const TopoDS_Shape& face) {
    const int i = edgeFaces.FindIndex(edge);
    if (i == 0)
        return TopoDS_Face();
    for (const TopoDS_Shape& f : edgeFaces(i))
        if (face.IsNull() || !f.IsSame(face))
            return TopoDS::Face(f);
    return TopoDS_Face();
}

// The top-level entity's shape copied, so that the engine's work never touches the caller's shapes, and
// the history from the original to the copy.
struct Copied {
    TopoDS_Shape shape;
    Handle(BRepTools_History) history;
    TopTools_IndexedMapOfShape edgesBefore, edgesAfter, facesBefore, facesAfter;
};

Copied CopyRoot(const ENTITY* root) {
    Copied c;
    const TopoDS_Shape& before = Data(root).shape;
    BRepBuilderAPI_Copy copier(before, Standard_True, Standard_False);
    c.shape = copier.Shape();
    TopTools_ListOfShape args;
    args.Append(before);
    c.history = new BRepTools_History(args, copier);
    TopExp::MapShapes(before, TopAbs_EDGE, c.edgesBefore);
    TopExp::MapShapes(c.shape, TopAbs_EDGE, c.edgesAfter);
    TopExp::MapShapes(before, TopAbs_FACE, c.facesBefore);
    TopExp::MapShapes(c.shape, TopAbs_FACE, c.facesAfter);
    return c;
}

// The handle of a copied edge.
const ENTITY* EdgeHandle(const ENTITY* root, const Copied& c, const TopoDS_Shape& copiedEdge) {
    const int i = c.edgesAfter.FindIndex(copiedEdge);
    return i > 0 ? HandleOf(root, c.edgesBefore(i), kEdge) : nullptr;
}

// The wire of the shape that holds the edge, its edges in order along it.
std::vector<TopoDS_Edge> CircuitOf(const TopoDS_Shape& shape, const TopoDS_Shape& edge) {
    std::vector<TopoDS_Edge> circuit;
    for (TopExp_Explorer w(shape, TopAbs_WIRE); w.More() && circuit.empty(); w.Next()) {
        bool holds = false;
        for (TopExp_Explorer e(w.Current(), TopAbs_EDGE); e.More() && !holds; e.Next())
            holds = e.Current().IsSame(edge);
        if (!holds)
            continue;
        for (BRepTools_WireExplorer e(TopoDS::Wire(w.Current())); e.More(); e.Next())
            circuit.push_back(e.Current());
    }
    if (circuit.empty() && shape.ShapeType() == TopAbs_EDGE)
        circuit.push_back(TopoDS::Edge(shape));
    TopoDS_Vertex first, last;
    if (!circuit.empty()) {
        TopoDS_Vertex unused;
        TopExp::Vertices(circuit.front(), first, unused, Standard_True);
        TopExp::Vertices(circuit.back(), unused, last, Standard_True);
    }
    if (circuit.empty() || first.IsNull() || last.IsNull() ||
        BRep_Tool::Pnt(first).Distance(BRep_Tool::Pnt(last)) >
            std::max(BRep_Tool::Tolerance(first), BRep_Tool::Tolerance(last)) + SPAresabs)
        Fail(KERN_COVER_FAILED, "the edges around a cover must form one closed circuit");
    return circuit;
}

// A point inside the face (in its surface's parameters) and the surface's normal there, ignoring the
// face's orientation.
bool InsidePoint(const TopoDS_Face& face, gp_Pnt& point, gp_Dir& normal) {
    double u0, u1, v0, v1;
    BRepTools::UVBounds(face, u0, u1, v0, v1);
    const Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
    const double tolerance = BRep_Tool::Tolerance(face);
    for (int n = 1; n <= 8; n *= 2)
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                const gp_Pnt2d uv(u0 + (u1 - u0) * (2 * i + 1) / (2 * n),
                                  v0 + (v1 - v0) * (2 * j + 1) / (2 * n));
                if (BRepClass_FaceClassifier(face, uv, tolerance).State() != TopAbs_IN)
                    continue;
                GeomLProp_SLProps props(surface, uv.X(), uv.Y(), 1, Precision::Confusion());
                if (!props.IsNormalDefined())
                    continue;
                point = props.Value();
                normal = props.Normal();
                return true;
            }
    return false;
}

// True when the new surface faces away from the face's own surface where they meet.
bool SurfaceTurnedOver(const TopoDS_Face& forward, const Handle(Geom_Surface) & surface) {
    gp_Pnt point;
    gp_Dir normal;
    if (!InsidePoint(forward, point, normal))
        return false;
    GeomAPI_ProjectPointOnSurf project(point, surface);
    if (!project.IsDone() || project.NbPoints() == 0)
        return false;
    double u, v;
    project.LowerDistanceParameters(u, v);
    GeomLProp_SLProps props(surface, u, v, 1, Precision::Confusion());
    return props.IsNormalDefined() && props.Normal().Dot(normal) < 0;
}

// The face's own wires on the new surface: a face with the same orientation in its shell, bounded by the
// same edges, which get curves on the new surface. When the surface faces the other way the wires are
// turned inside the face and the face itself turned, so that the edges run as before seen from the shell.
TopoDS_Face FaceOnSurface(const TopoDS_Face& face, const Handle(Geom_Surface) & surface) {
    TopoDS_Face forward = face;
    forward.Orientation(TopAbs_FORWARD);
    const TopLoc_Location location = forward.Location();
    TopoDS_Face bare = forward;
    bare.Location(TopLoc_Location());
    // The surface in the face's own frame, which the face's location then places.
    Handle(Geom_Surface) own = surface;
    if (!location.IsIdentity())
        own = Handle(Geom_Surface)::DownCast(surface->Transformed(location.Transformation().Inverted()));
    const bool turned = SurfaceTurnedOver(bare, own);
    BRep_Builder builder;
    TopoDS_Face made;
    builder.MakeFace(made, own, BRep_Tool::Tolerance(face));
    for (TopoDS_Iterator w(bare); w.More(); w.Next())
        builder.Add(made, turned ? w.Value().Reversed() : w.Value());
    ShapeFix_Edge fixEdge;
    for (TopExp_Explorer e(made, TopAbs_EDGE); e.More(); e.Next()) {
        const TopoDS_Edge& edge = TopoDS::Edge(e.Current());
        fixEdge.FixAddPCurve(edge, made, Standard_False);
        double first = 0, last = 0;
        if (BRep_Tool::CurveOnSurface(edge, made, first, last).IsNull())
            Fail(KERN_COVER_FAILED, "an edge of the face does not lie on its new surface");
    }
    for (TopExp_Explorer e(made, TopAbs_EDGE); e.More(); e.Next())
        fixEdge.FixSameParameter(TopoDS::Edge(e.Current()));
    made.Location(location);
    made.Orientation(turned ? TopAbs::Reverse(face.Orientation()) : face.Orientation());
    return made;
}

} // namespace

outcome api_advanced_cover(FACE*& face, EDGE* edge, acovr_options* options) {
    face = nullptr;
    return Guarded([&] {
        CheckEntity(edge);
        if (!is_EDGE(edge))
            Fail(KERN_WRONG_TYPE, "a cover starts from an edge", edge);
        const acovr_options defaults;
        const acovr_options& settings = options ? *options : defaults;
        CheckOptions(settings);
        ENTITY* root = RootOf(edge);
        const Copied copied = CopyRoot(root);
        const int at = copied.edgesBefore.FindIndex(Data(edge).shape);
        if (at == 0)
            Fail(KERN_FAILED, "the edge is not part of its body", edge);
        const TopTools_IndexedDataMapOfShapeListOfShape edgeFaces = EdgeFaceMap(copied.shape);
        CoverInput input;
        for (const TopoDS_Edge& e : CircuitOf(copied.shape, copied.edgesAfter(at)))
            AddBound(settings, EdgeHandle(root, copied, e), e, FaceBeyond(edgeFaces, e, TopoDS_Shape()),
                     input);
        AddGuides(settings, root, input);
        TopoDS_Shape made = Fill(input, settings).face;
        // The cover was made in the body's own space; the bare face lies in model space.
        const SPAtransf placement = BodyTransf(root);
        if (!placement.identity())
            made = BRepBuilderAPI_Transform(made, ToTrsf(placement), Standard_True).Shape();
        FACE* bare = new FACE;
        Data(bare).topology = NewTopology();
        NoteCreated(bare);
        Commit(bare, made, nullptr);
        face = bare;
    });
}

outcome api_advanced_cover(FACE* face, acovr_options* options) {
    return Guarded([&] {
        CheckEntity(face);
        if (!is_FACE(face))
            Fail(KERN_WRONG_TYPE, "a face was expected", face);
        const acovr_options defaults;
        const acovr_options& settings = options ? *options : defaults;
        CheckOptions(settings);
        ENTITY* root = RootOf(face);
        Copied copied = CopyRoot(root);
        const int at = copied.facesBefore.FindIndex(Data(face).shape);
        if (at == 0)
            Fail(KERN_FAILED, "the face is not part of its body", face);
        const TopoDS_Face target = TopoDS::Face(copied.facesAfter(at));
        const TopoDS_Wire outer = BRepTools::OuterWire(target);
        if (outer.IsNull())
            Fail(KERN_COVER_FAILED, "the face has no outer loop", face);
        for (TopExp_Explorer e(target, TopAbs_EDGE); e.More(); e.Next())
            if (BRep_Tool::IsClosed(TopoDS::Edge(e.Current()), target))
                Fail(KERN_COVER_FAILED, "a face closed on itself cannot be covered again", face);

        const TopTools_IndexedDataMapOfShapeListOfShape edgeFaces = EdgeFaceMap(copied.shape);
        CoverInput input;
        for (BRepTools_WireExplorer e(outer, target); e.More(); e.Next())
            AddBound(settings, EdgeHandle(root, copied, e.Current()), e.Current(),
                     FaceBeyond(edgeFaces, e.Current(), target), input);
        // Holes keep their edges: the new surface runs through them.
        for (TopExp_Explorer w(target, TopAbs_WIRE); w.More(); w.Next())
            if (!w.Current().IsSame(outer))
                for (TopExp_Explorer e(w.Current(), TopAbs_EDGE); e.More(); e.Next())
                    input.freeEdges.push_back(TopoDS::Edge(e.Current()));
        AddGuides(settings, root, input);
        const Filled filled = Fill(input, settings);

        const TopoDS_Face replaced = FaceOnSurface(target, filled.surface);
        if (!BRepCheck_Analyzer(replaced).IsValid())
            Fail(KERN_COVER_FAILED, "the face does not fit its new surface", face);
        Handle(BRepTools_ReShape) reshape = new BRepTools_ReShape;
        reshape->Replace(target, replaced);
        const TopoDS_Shape result = reshape->Apply(copied.shape);
        copied.history->Merge(reshape->History());
        Commit(root, result, copied.history);
    });
}

namespace {

// A top-level entity's shape in model space, with its edges in the same order as the entity's own, so
// that an edge and the faces on it are taken from one moved copy and its curves on those faces hold.
struct Placed {
    TopoDS_Shape shape;
    TopTools_IndexedMapOfShape edgesBefore, edgesAfter;
    TopTools_IndexedDataMapOfShapeListOfShape edgeFaces;
};

const Placed& PlacedOnce(std::vector<std::pair<const ENTITY*, Placed>>& cache, const ENTITY* root) {
    for (const auto& entry : cache)
        if (entry.first == root)
            return entry.second;
    Placed placed;
    const TopoDS_Shape& own = Data(root).shape;
    const SPAtransf placement = BodyTransf(root);
    placed.shape =
        placement.identity() ? own : BRepBuilderAPI_Transform(own, ToTrsf(placement), Standard_True).Shape();
    TopExp::MapShapes(own, TopAbs_EDGE, placed.edgesBefore);
    TopExp::MapShapes(placed.shape, TopAbs_EDGE, placed.edgesAfter);
    placed.edgeFaces = EdgeFaceMap(placed.shape);
    cache.emplace_back(root, std::move(placed));
    return cache.back().second;
}

// Refuses bounds that do not close: each end of each edge must meet an end of another edge, or the
// other end of its own, within the tolerance.
void CheckClosed(const CoverInput& input, double tolerance) {
    std::vector<gp_Pnt> ends;
    for (const TopoDS_Edge& e : input.bounds) {
        TopoDS_Vertex first, last;
        TopExp::Vertices(e, first, last);
        if (first.IsNull() || last.IsNull())
            Fail(KERN_COVER_FAILED, "the edges around a cover must form one closed circuit");
        ends.push_back(BRep_Tool::Pnt(first));
        ends.push_back(BRep_Tool::Pnt(last));
    }
    for (size_t i = 0; i < ends.size(); ++i) {
        bool met = false;
        for (size_t k = 0; k < ends.size() && !met; ++k)
            met = k != i && ends[i].Distance(ends[k]) <= tolerance;
        if (!met)
            Fail(KERN_COVER_FAILED, "the edges around a cover must form one closed circuit");
    }
}

} // namespace

outcome api_advanced_cover_no_stitch(FACE*& face, const ENTITY_LIST& edges, acovr_options* options) {
    face = nullptr;
    return Guarded([&] {
        if (edges.count() == 0)
            Fail(KERN_EMPTY_LIST, "a cover needs edges around it");
        const acovr_options defaults;
        const acovr_options& settings = options ? *options : defaults;
        CheckOptions(settings);
        std::vector<std::pair<const ENTITY*, Placed>> cache;
        cache.reserve(static_cast<size_t>(edges.count()));
        CoverInput input;
        // Edges of different bodies meet within their constraints' tolerance.
        double reach = 10 * SPAresabs;
        for (int i = 0; i < edges.count(); ++i) {
            ENTITY* edge = edges[i];
            CheckEntity(edge);
            if (!is_EDGE(edge))
                Fail(KERN_WRONG_TYPE, "a cover is bounded by edges", edge);
            const Placed& placed = PlacedOnce(cache, RootOf(edge));
            const int at = placed.edgesBefore.FindIndex(Data(edge).shape);
            if (at == 0)
                Fail(KERN_FAILED, "the edge is not part of its body", edge);
            const TopoDS_Edge& moved = TopoDS::Edge(placed.edgesAfter(at));
            AddBound(settings, edge, moved, FaceBeyond(placed.edgeFaces, moved, TopoDS_Shape()), input);
            if (const acovr_edge_constraint* constraint = settings.get_boundary_constraint(edge))
                reach = std::max(reach, constraint->get_position_tolerance());
        }
        CheckClosed(input, reach);
        AddGuides(settings, nullptr, input);
        const TopoDS_Shape made = Fill(input, settings).face;
        FACE* bare = new FACE;
        Data(bare).topology = NewTopology();
        NoteCreated(bare);
        Commit(bare, made, nullptr);
        face = bare;
    });
}
