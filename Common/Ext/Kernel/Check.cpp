// The entity check: every face, edge and vertex that the engine's checker finds at fault is written to the
// log as an error line and listed; and the edge and face checks, which name the kinds of fault found.
#include "Kernel/KernelPrivate.h"

#include <BRepCheck_Analyzer.hxx>
#include <BRepCheck_ListOfStatus.hxx>
#include <BRepCheck_Result.hxx>
#include <BRepCheck_Shell.hxx>
#include <BRepCheck_Solid.hxx>
#include <BRep_CurveRepresentation.hxx>
#include <BRep_GCurve.hxx>
#include <BRep_ListIteratorOfListOfCurveRepresentation.hxx>
#include <BRep_TEdge.hxx>
#include <BRep_TFace.hxx>
#include <BRep_TVertex.hxx>
#include <Geom2d_Line.hxx>
#include <Geom2d_TrimmedCurve.hxx>
#include <Geom_Line.hxx>
#include <Geom_Plane.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <NCollection_IndexedDataMap.hxx>
#include <OSD_Parallel.hxx>
#include <Precision.hxx>
#include <TopAbs_ShapeEnum.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfOrientedShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_OrientedShapeMapHasher.hxx>
#include <TopoDS.hxx>

#include <TopoDS_Iterator.hxx>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// Fewer faces than this are checked whole: the shared work is not worth spreading.
constexpr int kFacesCheckedWhole = 16;
constexpr int kRunsPerWorker = 4;

// True when the result's own first status (the one the checker judges by) is no error.
bool OwnStatusSound(const Handle(BRepCheck_Result) & result) {
    return !result.IsNull() && !result->Status().IsEmpty() && result->Status().First() == BRepCheck_NoError;
}

// The checker's judgement of the shells and solids of the shape, each made and asked as its whole-shape
// check makes and asks them: every shell and solid on its own, and each solid's shells within it, until a
// shell that holds no word on the solid.
bool ShellsAndSolidsSound(const TopoDS_Shape& shape) {
    // Shells that are one piece with their faces turned alike, and closed where they bound a solid, are
    // sure to be found sound where they lie: then only the solids are left to the checker.
    TopTools_IndexedMapOfShape inSolids;
    for (TopExp_Explorer ex(shape, TopAbs_SOLID); ex.More(); ex.Next())
        TopExp::MapShapes(ex.Current(), TopAbs_SHELL, inSolids);
    bool sure = true;
    for (TopExp_Explorer ex(shape, TopAbs_SHELL); ex.More() && sure; ex.Next()) {
        bool free = false;
        sure = ShellConsistentlyTurned(TopoDS::Shell(ex.Current()), free) &&
               !(free && inSolids.Contains(ex.Current()));
    }
    if (sure) {
        for (TopExp_Explorer ex(shape, TopAbs_SOLID); ex.More(); ex.Next())
            if (!OwnStatusSound(new BRepCheck_Solid(TopoDS::Solid(ex.Current()))))
                return false;
        return true;
    }
    NCollection_IndexedDataMap<TopoDS_Shape, Handle(BRepCheck_Result), TopTools_OrientedShapeMapHasher>
        results;
    for (TopAbs_ShapeEnum type : {TopAbs_SOLID, TopAbs_SHELL})
        for (TopExp_Explorer ex(shape, type); ex.More(); ex.Next())
            if (!results.Contains(ex.Current())) {
                Handle(BRepCheck_Result) result;
                if (type == TopAbs_SOLID)
                    result = new BRepCheck_Solid(TopoDS::Solid(ex.Current()));
                else
                    result = new BRepCheck_Shell(TopoDS::Shell(ex.Current()));
                results.Add(ex.Current(), result);
            }
    for (int i = 1; i <= results.Extent(); ++i)
        if (results.FindKey(i).ShapeType() == TopAbs_SOLID)
            for (TopExp_Explorer ex(results.FindKey(i), TopAbs_SHELL); ex.More(); ex.Next())
                results.FindFromKey(ex.Current())->InContext(results.FindKey(i));
    for (int i = 1; i <= results.Extent(); ++i) {
        if (!OwnStatusSound(results(i)))
            return false;
        const TopoDS_Shape& solid = results.FindKey(i);
        if (solid.ShapeType() != TopAbs_SOLID)
            continue;
        for (TopExp_Explorer ex(solid, TopAbs_SHELL); ex.More(); ex.Next()) {
            const Handle(BRepCheck_Result)& shell = results.FindFromKey(ex.Current());
            shell->InitContextIterator();
            while (shell->MoreShapeInContext() && !shell->ContextualShape().IsSame(solid))
                shell->NextShapeInContext();
            if (!shell->MoreShapeInContext())
                break;
            for (BRepCheck_ListOfStatus::Iterator it(shell->StatusOnShape()); it.More(); it.Next())
                if (it.Value() != BRepCheck_NoError)
                    return false;
        }
    }
    return true;
}

// A face of a plane bounded by one loop of straight edges is judged directly: the engine's checker, which
// costs about a tenth of a millisecond for every such face, is then sure to find it sound when its parts lie
// well within their tolerances. Anything less plain, or closer to a limit, is left to the checker.
constexpr int kMostDirectEdges = 64;
// The share of a tolerance that a face judged directly may use: the checker's own comparisons add margins of
// a few per cent, and rounding adds far less.
constexpr double kDirectShare = 0.45;
// The checker asks the curve on the face for the 3D curve's range to within 1e-9.
constexpr double kDirectRange = 1e-10;
// Adjacent edges nearer parallel than this sine are left to the checker, which has rules of its own for
// lines that go on or fold back.
constexpr double kDirectLeastSine = 1e-3;
// Edges that do not meet must stay apart by this, relative to the size of the face's coordinates; the
// checker finds crossings to within 1e-10.
constexpr double kDirectApart = 1e-7;
// A loop whose area is smaller than this share of its length squared is too thin to be judged directly.
constexpr double kDirectLeastArea = 1e-7;

// One edge as the face's loop runs along it.
struct LoopEdge {
    const TopoDS_TShape* edge = nullptr;
    const BRep_TVertex* from = nullptr;
    const BRep_TVertex* to = nullptr;
    gp_Pnt2d start, end;
    gp_Dir2d direction;
    // How far the 3D line's ends lie from their vertices.
    double fromGap = 0, toGap = 0;
};

// The curve a trimmed curve trims, evaluated at the same parameters; any other curve itself. The checker
// bounds a trimmed curve's range by what it trims.
const Geom_Curve* Untrimmed(const Handle(Geom_Curve) & curve) {
    const auto* trimmed = dynamic_cast<const Geom_TrimmedCurve*>(curve.get());
    return trimmed ? trimmed->BasisCurve().get() : curve.get();
}

const Geom2d_Curve* Untrimmed(const Handle(Geom2d_Curve) & curve) {
    const auto* trimmed = dynamic_cast<const Geom2d_TrimmedCurve*>(curve.get());
    return trimmed ? trimmed->BasisCurve().get() : curve.get();
}

// The edge of a face on `plane` as its loop runs along it, when it is a straight edge whose line, curve on
// the plane and vertices agree well within their tolerances.
bool DirectLoopEdge(const TopoDS_Edge& edge, const Handle(Geom_Surface) & plane, LoopEdge& out) {
    const TopAbs_Orientation way = edge.Orientation();
    if ((way != TopAbs_FORWARD && way != TopAbs_REVERSED) || !edge.Location().IsIdentity())
        return false;
    const auto* tedge = dynamic_cast<const BRep_TEdge*>(edge.TShape().get());
    if (!tedge || tedge->Degenerated() || !tedge->SameParameter() || !tedge->SameRange())
        return false;
    const double tolerance = tedge->Tolerance();
    if (!(tolerance > 0) || Precision::IsInfinite(tolerance))
        return false;
    const Geom_Line* line = nullptr;
    const Geom2d_Line* trace = nullptr;
    double first = 0, last = 0, traceFirst = 0, traceLast = 0;
    int lines = 0, traces = 0;
    for (BRep_ListIteratorOfListOfCurveRepresentation it(tedge->Curves()); it.More(); it.Next()) {
        const Handle(BRep_CurveRepresentation)& representation = it.Value();
        const auto* range = dynamic_cast<const BRep_GCurve*>(representation.get());
        if (representation->IsCurve3D()) {
            ++lines;
            line = dynamic_cast<const Geom_Line*>(Untrimmed(representation->Curve3D()));
            if (!range || !line || !representation->Location().IsIdentity())
                return false;
            range->Range(first, last);
        } else if (representation->IsCurveOnSurface()) {
            // Curves on the edge's other faces are that face's concern.
            if (!representation->IsCurveOnSurface(plane, TopLoc_Location()))
                continue;
            ++traces;
            trace = dynamic_cast<const Geom2d_Line*>(Untrimmed(representation->PCurve()));
            if (!range || !trace || representation->IsCurveOnClosedSurface())
                return false;
            range->Range(traceFirst, traceLast);
        } else if (!representation->IsRegularity()) {
            // Polygons and meshes on the edge have checks of their own.
            return false;
        }
    }
    if (lines != 1 || traces != 1 || !(last > first) || Precision::IsInfinite(first) ||
        Precision::IsInfinite(last) || std::abs(traceFirst - first) > kDirectRange ||
        std::abs(traceLast - last) > kDirectRange)
        return false;
    const BRep_TVertex* starts = nullptr;
    const BRep_TVertex* ends = nullptr;
    int vertices = 0;
    for (TopoDS_Iterator it(edge.Oriented(TopAbs_FORWARD)); it.More(); it.Next(), ++vertices) {
        const TopoDS_Shape& vertex = it.Value();
        const auto* tvertex = dynamic_cast<const BRep_TVertex*>(vertex.TShape().get());
        // A vertex that knows points on curves or surfaces is checked at each of them.
        if (!tvertex || !vertex.Location().IsIdentity() || !tvertex->Points().IsEmpty() ||
            !(tvertex->Tolerance() > 0))
            return false;
        if (vertex.Orientation() == TopAbs_FORWARD && !starts)
            starts = tvertex;
        else if (vertex.Orientation() == TopAbs_REVERSED && !ends)
            ends = tvertex;
        else
            return false;
    }
    if (vertices != 2 || !starts || !ends || starts == ends)
        return false;
    // Both the line and the curve on the plane run at unit speed, so how far apart they are changes linearly
    // along the edge and is largest at an end.
    const gp_Pnt a = line->Value(first), b = line->Value(last);
    const gp_Pnt2d ua = trace->Value(first), ub = trace->Value(last);
    if (a.Distance(plane->Value(ua.X(), ua.Y())) > kDirectShare * tolerance ||
        b.Distance(plane->Value(ub.X(), ub.Y())) > kDirectShare * tolerance)
        return false;
    const double startGap = a.Distance(starts->Pnt()), endGap = b.Distance(ends->Pnt());
    if (startGap > kDirectShare * std::max(starts->Tolerance(), tolerance) ||
        endGap > kDirectShare * std::max(ends->Tolerance(), tolerance))
        return false;
    out.edge = tedge;
    out.direction = trace->Position().Direction();
    if (way == TopAbs_FORWARD) {
        out.from = starts;
        out.to = ends;
        out.start = ua;
        out.end = ub;
        out.fromGap = startGap;
        out.toGap = endGap;
    } else {
        out.from = ends;
        out.to = starts;
        out.start = ub;
        out.end = ua;
        out.fromGap = endGap;
        out.toGap = startGap;
        out.direction.Reverse();
    }
    return true;
}

// The distance between the segment from a to b and the segment from c to d.
double SegmentsApart(const gp_Pnt2d& a, const gp_Pnt2d& b, const gp_Pnt2d& c, const gp_Pnt2d& d) {
    const auto side = [](const gp_Pnt2d& p, const gp_Pnt2d& q, const gp_Pnt2d& r) {
        return gp_Vec2d(p, q).Crossed(gp_Vec2d(p, r));
    };
    const double abc = side(a, b, c), abd = side(a, b, d), cda = side(c, d, a), cdb = side(c, d, b);
    if (((abc > 0 && abd < 0) || (abc < 0 && abd > 0)) && ((cda > 0 && cdb < 0) || (cda < 0 && cdb > 0)))
        return 0;
    const auto toSegment = [](const gp_Pnt2d& p, const gp_Pnt2d& q, const gp_Pnt2d& r) {
        const gp_Vec2d along(q, r);
        const double length2 = along.SquareMagnitude();
        const double t = length2 > 0 ? std::clamp(gp_Vec2d(q, p).Dot(along) / length2, 0.0, 1.0) : 0.0;
        return p.Distance(gp_Pnt2d(q.XY() + along.XY() * t));
    };
    return std::min({toSegment(a, c, d), toSegment(b, c, d), toSegment(c, a, b), toSegment(d, a, b)});
}

// Each face checked by a checker of its own, so that the faces can be checked side by side: a checker
// writes only into its own results and reads the shapes, and a face's parts are checked only within that
// face, so no face's answer depends on another's. Each task takes a run of faces that follow each other:
// neighbours share edges and vertices, whose counts of holders every checker changes, so runs keep most of
// that traffic within one worker.
struct FaceChecks {
    const TopTools_IndexedMapOfOrientedShape& faces;
    const std::vector<int>& left; // the faces to check, by their place in `faces`
    std::vector<char>& sound;
    int runs;
    void operator()(int run) const {
        const int count = int(left.size());
        for (int i = int(long(count) * run / runs); i < int(long(count) * (run + 1) / runs); ++i)
            try {
                sound[size_t(i)] = BRepCheck_Analyzer(faces(left[size_t(i)])).IsValid() ? 1 : 0;
            } catch (...) {
                sound[size_t(i)] = 0;
            }
    }
};

} // namespace

bool ShellConsistentlyTurned(const TopoDS_Shell& shell, bool& free) {
    struct Use {
        int faces = 0;
        int first = -1; // the first face that bounds it
        TopAbs_Orientation way = TopAbs_FORWARD;
    };
    std::unordered_map<const TopoDS_TShape*, Use> edges;
    std::vector<int> parent;
    const auto root = [&](int f) {
        while (parent[size_t(f)] != f)
            f = parent[size_t(f)] = parent[size_t(parent[size_t(f)])];
        return f;
    };
    std::vector<const TopoDS_TShape*> own;
    // A face that comes twice, turned either way, is a fault of its own to the checker.
    std::unordered_set<const TopoDS_TShape*> seen;
    int face = 0;
    for (TopoDS_Iterator faces(shell); faces.More(); faces.Next(), ++face) {
        const TopoDS_Shape& f = faces.Value();
        if (f.ShapeType() != TopAbs_FACE ||
            (f.Orientation() != TopAbs_FORWARD && f.Orientation() != TopAbs_REVERSED) ||
            !seen.insert(f.TShape().get()).second)
            return false;
        parent.push_back(face);
        own.clear();
        for (TopExp_Explorer ex(f, TopAbs_EDGE); ex.More(); ex.Next()) {
            const TopoDS_Edge& edge = TopoDS::Edge(ex.Current());
            const TopAbs_Orientation way = edge.Orientation();
            const TopoDS_TShape* part = edge.TShape().get();
            if ((way != TopAbs_FORWARD && way != TopAbs_REVERSED) || !edge.Location().IsIdentity() ||
                BRep_Tool::Degenerated(edge) || std::find(own.begin(), own.end(), part) != own.end())
                return false;
            own.push_back(part);
            Use& use = edges[part];
            if (++use.faces == 1) {
                use.first = face;
                use.way = way;
            } else if (use.faces > 2 || use.way == way) {
                return false;
            } else {
                parent[size_t(root(face))] = root(use.first);
            }
        }
    }
    if (face < 2)
        return false;
    for (int f = 1; f < face; ++f)
        if (root(f) != root(0))
            return false;
    free = std::any_of(edges.begin(), edges.end(), [](const auto& e) { return e.second.faces == 1; });
    return true;
}

bool PlaneFaceSurelySound(const TopoDS_Face& face) {
    if (face.IsNull() || face.Infinite() || !face.Location().IsIdentity())
        return false;
    const auto* tface = dynamic_cast<const BRep_TFace*>(face.TShape().get());
    if (!tface || !tface->Location().IsIdentity() || tface->Surface().IsNull() ||
        tface->Surface()->DynamicType() != STANDARD_TYPE(Geom_Plane))
        return false;
    const Handle(Geom_Surface)& plane = tface->Surface();
    // The checker looks at the face turned forward.
    TopoDS_Iterator wires(face.Oriented(TopAbs_FORWARD));
    if (!wires.More())
        return false;
    const TopoDS_Shape wire = wires.Value();
    wires.Next();
    if (wires.More() || wire.ShapeType() != TopAbs_WIRE ||
        (wire.Orientation() != TopAbs_FORWARD && wire.Orientation() != TopAbs_REVERSED))
        return false;
    std::vector<LoopEdge> loop;
    for (TopoDS_Iterator edges(wire); edges.More(); edges.Next()) {
        if (edges.Value().ShapeType() != TopAbs_EDGE || int(loop.size()) >= kMostDirectEdges)
            return false;
        LoopEdge edge;
        if (!DirectLoopEdge(TopoDS::Edge(edges.Value()), plane, edge))
            return false;
        loop.push_back(edge);
    }
    const int n = int(loop.size());
    if (n < 3)
        return false;
    // One loop: every vertex starts one edge and ends one, each edge is there once, and following the edges
    // from the first comes back to it after all of them.
    std::vector<int> next(size_t(n), -1);
    double scale = 0, length = 0, area = 0;
    for (int i = 0; i < n; ++i) {
        const LoopEdge& e = loop[size_t(i)];
        for (int j = 0; j < n; ++j) {
            const LoopEdge& f = loop[size_t(j)];
            if (j != i && (f.edge == e.edge || f.from == e.from || f.to == e.to))
                return false;
            if (f.from == e.to)
                next[size_t(i)] = j;
        }
        if (next[size_t(i)] < 0)
            return false;
        scale = std::max(
            {scale, std::abs(e.start.X()), std::abs(e.start.Y()), std::abs(e.end.X()), std::abs(e.end.Y())});
        length += e.start.Distance(e.end);
        area += gp_Vec2d(e.start.XY()).Crossed(gp_Vec2d(e.end.XY())) / 2;
    }
    int steps = 1;
    for (int i = next[0]; i != 0; i = next[size_t(i)])
        if (++steps > n)
            return false;
    if (steps != n)
        return false;
    for (int i = 0; i < n; ++i) {
        // Where one edge meets the next the checker may find their curves on the plane crossing near the
        // vertex: it takes that for the corner when both lines there lie within the vertex's tolerance.
        const LoopEdge& e = loop[size_t(i)];
        const LoopEdge& f = loop[size_t(next[size_t(i)])];
        const double sine = std::abs(e.direction.Crossed(f.direction));
        if (sine < kDirectLeastSine)
            return false;
        const double reach = e.end.Distance(f.start) / sine;
        const double within = 2 * kDirectShare * e.to->Tolerance();
        if (reach + e.toGap > within || reach + f.fromGap > within)
            return false;
        // Edges that do not meet must not come near each other.
        for (int j = i + 1; j < n; ++j) {
            if (j == next[size_t(i)] || i == next[size_t(j)])
                continue;
            const LoopEdge& g = loop[size_t(j)];
            if (SegmentsApart(e.start, e.end, g.start, g.end) <= kDirectApart * (1 + scale))
                return false;
        }
    }
    // The loop of a bounded face runs anticlockwise on the plane's parameters.
    return area > kDirectLeastArea * length * length;
}

bool ShapeIsSound(const TopoDS_Shape& shape) {
    if (shape.IsNull())
        return false;
    // The whole-shape check looks at every part of a face only within that face, and above the faces only
    // at the shells and solids: the same answer comes from the faces one by one and the shells and solids
    // on their own. Parts that lie in no face are left to the whole check.
    TopTools_IndexedMapOfOrientedShape faces;
    for (TopExp_Explorer ex(shape, TopAbs_FACE); ex.More(); ex.Next())
        faces.Add(ex.Current());
    const bool looseParts = TopExp_Explorer(shape, TopAbs_EDGE, TopAbs_FACE).More() ||
                            TopExp_Explorer(shape, TopAbs_WIRE, TopAbs_FACE).More() ||
                            TopExp_Explorer(shape, TopAbs_VERTEX, TopAbs_EDGE).More();
    if (faces.Extent() < kFacesCheckedWhole || looseParts)
        return BRepCheck_Analyzer(shape).IsValid() == Standard_True;
    // Faces judged directly cost next to nothing; only those left to the engine's checker are worth
    // spreading over workers, and when they are few, workers would take longer to start than the work
    // (longer still on a busy machine, where a worker may wait for a core).
    std::vector<int> left;
    for (int i = 1; i <= faces.Extent(); ++i) {
        bool sure = false;
        try {
            sure = PlaneFaceSurelySound(TopoDS::Face(faces(i)));
        } catch (...) {
        }
        if (!sure)
            left.push_back(i);
    }
    try {
        if (!ShellsAndSolidsSound(shape))
            return false;
    } catch (...) {
        return false;
    }
    if (int(left.size()) < kFacesCheckedWhole) {
        try {
            for (int i : left)
                if (!BRepCheck_Analyzer(faces(i)).IsValid())
                    return false;
        } catch (...) {
            return false;
        }
        return true;
    }
    std::vector<char> sound(left.size(), 0);
    // Several runs a worker, so that a worker held up by other work on its core leaves its share to others.
    const int runs = std::max(1, std::min(int(left.size()) / kFacesCheckedWhole,
                                          kRunsPerWorker * OSD_Parallel::NbLogicalProcessors()));
    OSD_Parallel::For(0, runs, FaceChecks{faces, left, sound, runs});
    for (char one : sound)
        if (!one)
            return false;
    return true;
}

outcome api_check_entity(ENTITY* entity, ENTITY_LIST* problems, FILE* file) {
    return Guarded([&] {
        CheckEntity(entity);
        ENTITY* root = RootOf(entity);
        const TopoDS_Shape& shape = Data(entity).shape;
        // The whole shape is sound only when every part below it is, as the checker answers it part by
        // part on the way down: the parts are looked at one by one only to name the faulty ones. Asked
        // part by part first, a sound body would be walked twice, each edge once for every face it bounds.
        const auto sound = [&] {
            if (file)
                std::fprintf(file, "0 faults found\n");
        };
        if (ShapeIsSound(shape))
            return sound();
        BRepCheck_Analyzer analyzer(shape);
        if (analyzer.IsValid())
            return sound();
        int errors = 0;
        const struct {
            TopAbs_ShapeEnum type;
            HandleKind kind;
            const char* name;
        } parts[] = {
            {TopAbs_FACE, kFace, "face"}, {TopAbs_EDGE, kEdge, "edge"}, {TopAbs_VERTEX, kVertex, "vertex"}};
        for (const auto& part : parts) {
            TopTools_IndexedMapOfShape map;
            TopExp::MapShapes(shape, part.type, map);
            for (int i = 1; i <= map.Extent(); ++i) {
                if (analyzer.IsValid(map(i)))
                    continue;
                ++errors;
                if (file)
                    std::fprintf(file, "Error: %s %d is not sound\n", part.name, i);
                if (problems)
                    if (ENTITY* handle = HandleOf(root, map(i), part.kind))
                        problems->add(handle);
            }
        }
        if (errors == 0) {
            ++errors;
            if (file)
                std::fprintf(file, "Error: the %s is not sound\n", entity->type_name());
            if (problems)
                problems->add(entity);
        }
        if (file)
            std::fprintf(file, "%d faults found\n", errors);
    });
}

check_status_list::~check_status_list() {
    // Walked rather than recursed, so that a long list cannot exhaust the stack.
    check_status_list* rest = next_;
    while (rest) {
        check_status_list* after = rest->next_;
        rest->next_ = nullptr;
        delete rest;
        rest = after;
    }
}

namespace {

// The kind of problem an engine status names; -1 for none (a free edge is the border of a sheet, not a
// fault of the edge).
int StatusKind(BRepCheck_Status status) {
    switch (status) {
    case BRepCheck_No3DCurve:
    case BRepCheck_NoCurveOnSurface:
    case BRepCheck_NoSurface:
        return check_no_geometry;
    case BRepCheck_InvalidRange:
    case BRepCheck_InvalidSameRangeFlag:
    case BRepCheck_InvalidSameParameterFlag:
        return check_bad_range;
    case BRepCheck_InvalidPointOnCurve:
    case BRepCheck_InvalidPointOnCurveOnSurface:
    case BRepCheck_InvalidPointOnSurface:
    case BRepCheck_InvalidCurveOnSurface:
    case BRepCheck_InvalidCurveOnClosedSurface:
    case BRepCheck_Invalid3DCurve:
        return check_off_surface;
    case BRepCheck_SelfIntersectingWire:
    case BRepCheck_IntersectingWires:
        return check_self_intersecting;
    case BRepCheck_InvalidDegeneratedFlag:
        return check_degenerate;
    case BRepCheck_NotClosed:
    case BRepCheck_EmptyWire:
    case BRepCheck_EmptyShell:
        return check_not_closed;
    case BRepCheck_BadOrientation:
    case BRepCheck_BadOrientationOfSubshape:
    case BRepCheck_UnorientableShape:
        return check_bad_orientation;
    case BRepCheck_InvalidToleranceValue:
        return check_bad_tolerance;
    case BRepCheck_NoError:
    case BRepCheck_FreeEdge:
        return -1;
    default:
        return check_bad_topology;
    }
}

void AddStatuses(const BRepCheck_ListOfStatus& statuses, std::vector<int>& kinds) {
    for (BRepCheck_ListOfStatus::Iterator it(statuses); it.More(); it.Next()) {
        const int kind = StatusKind(it.Value());
        if (kind >= 0)
            kinds.push_back(kind);
    }
}

// Every status the analyzer gave the shape, on its own and in each shape it lies in.
void AddResult(const BRepCheck_Analyzer& analyzer, const TopoDS_Shape& shape, std::vector<int>& kinds) {
    const Handle(BRepCheck_Result)& result = analyzer.Result(shape);
    if (result.IsNull())
        return;
    AddStatuses(result->Status(), kinds);
    for (result->InitContextIterator(); result->MoreShapeInContext(); result->NextShapeInContext())
        AddStatuses(result->StatusOnShape(), kinds);
}

check_status_list* MakeList(const std::vector<int>& kinds) {
    check_status_list* first = nullptr;
    check_status_list* last = nullptr;
    for (int kind : kinds) {
        auto* item = new check_status_list(check_status(kind));
        if (last)
            last->set_next(item);
        else
            first = item;
        last = item;
    }
    return first;
}

// Checks the part within its whole body, so that faults of how it fits its neighbours are found too.
void CheckPart(ENTITY* part, bool face, check_status_list*& list) {
    list = nullptr;
    CheckEntity(part);
    if (face ? !is_FACE(part) : !is_EDGE(part))
        Fail(KERN_WRONG_TYPE, face ? "not a face" : "not an edge", part);
    const TopoDS_Shape& shape = Data(part).shape;
    BRepCheck_Analyzer analyzer(Data(RootOf(part)).shape);
    std::vector<int> kinds;
    AddResult(analyzer, shape, kinds);
    if (face)
        for (TopoDS_Iterator it(shape); it.More(); it.Next())
            AddResult(analyzer, it.Value(), kinds);
    list = MakeList(kinds);
}

} // namespace

outcome api_check_edge(EDGE* edge, check_status_list*& list) {
    return Guarded([&] { CheckPart(edge, false, list); });
}

outcome api_check_face(FACE* face, check_status_list*& list) {
    return Guarded([&] { CheckPart(face, true, list); });
}
