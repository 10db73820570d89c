// Blends over the engine's fillets and chamfers: the marks on edges and vertices, the graph of marked
// edges that meet, and fixing a graph in one operation whose history re-points the body's handles.
#include "Kernel/Blends.h"

#include "Kernel/KernelPrivate.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepFilletAPI_MakeChamfer.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepOffsetAPI_ThruSections.hxx>
#include <BRep_Tool.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <Geom2d_Curve.hxx>
#include <GeomAPI_PointsToBSpline.hxx>
#include <ShapeAnalysis_Curve.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_Array1OfPnt2d.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <limits>
#include <utility>

namespace {

// Angle between the faces' normals below which they count as meeting smoothly.
constexpr double kSmoothAngle = 1e-3;
// Samples per edge of a fixed-width round's radius law.
constexpr int kWidthSamples = 9;

void CheckEdges(const ENTITY_LIST& edges) {
    if (edges.count() == 0)
        Fail(KERN_EMPTY_LIST, "no edges to blend");
    for (int i = 0; i < edges.count(); ++i) {
        ENTITY* e = edges[i];
        CheckEntity(e);
        if (!is_EDGE(e))
            Fail(KERN_WRONG_TYPE, "only edges can be blended", e);
        if (!Data(e).root)
            Fail(KERN_WRONG_TYPE, "a bare edge has no faces to blend", e);
    }
}

void CheckLength(double value, const char* what) {
    if (!std::isfinite(value) || value <= 0)
        Fail(KERN_BAD_SIZE, what);
}

// The faces of the body that hold the edge, in the body's face order.
std::vector<TopoDS_Face> FacesAtEdge(const ENTITY* edge) {
    std::vector<TopoDS_Face> faces;
    const TopoDS_Shape& e = ShapeOf(edge);
    for (ENTITY* f : Data(RootOf(edge)).topology->lists[kFace])
        for (TopExp_Explorer x(ShapeOf(f), TopAbs_EDGE); x.More(); x.Next())
            if (x.Current().IsSame(e)) {
                faces.push_back(TopoDS::Face(ShapeOf(f)));
                break;
            }
    return faces;
}

// The face's outward unit normal at the point of the edge at curve parameter t; false where the face
// gives none.
bool NormalAlongEdge(const TopoDS_Face& face, const TopoDS_Edge& edge, double t, gp_Vec& normal) {
    double f = 0, l = 0;
    Handle(Geom2d_Curve) pcurve = BRep_Tool::CurveOnSurface(edge, face, f, l);
    if (pcurve.IsNull())
        return false;
    gp_Pnt2d uv = pcurve->Value(t);
    BRepAdaptor_Surface surface(face, Standard_False);
    gp_Pnt p;
    gp_Vec du, dv;
    surface.D1(uv.X(), uv.Y(), p, du, dv);
    normal = du.Crossed(dv);
    if (normal.Magnitude() < 1e-12)
        return false;
    normal.Normalize();
    if (face.Orientation() == TopAbs_REVERSED)
        normal.Reverse();
    return true;
}

// The edge's direction at t as the face runs round it.
gp_Vec TangentInFace(const TopoDS_Face& face, const TopoDS_Edge& edge, double t) {
    BRepAdaptor_Curve c(edge);
    gp_Pnt p;
    gp_Vec d;
    c.D1(t, p, d);
    for (TopExp_Explorer x(face, TopAbs_EDGE); x.More(); x.Next())
        if (x.Current().IsSame(edge)) {
            if (x.Current().Orientation() == TopAbs_REVERSED)
                d.Reverse();
            break;
        }
    return d;
}

// Where on the fillet's contour the point lies, from 0 at its start to 1 at its end.
double RelativeOnContour(const BRepFilletAPI_MakeFillet& fillet, int contour, const gp_Pnt& point) {
    double best = std::numeric_limits<double>::max(), relative = 0;
    const int n = fillet.NbEdges(contour);
    for (int j = 1; j <= n; ++j) {
        const TopoDS_Edge& e = fillet.Edge(contour, j);
        BRepAdaptor_Curve c(e);
        gp_Pnt foot;
        double t = 0;
        ShapeAnalysis_Curve projector;
        double d = projector.Project(c, point, 1e-7, foot, t, Standard_False);
        if (d >= best)
            continue;
        best = d;
        double total = GCPnts_AbscissaPoint::Length(c);
        double fraction = total > 0 ? GCPnts_AbscissaPoint::Length(c, c.FirstParameter(), t) / total : 0;
        TopoDS_Vertex first, last;
        TopExp::Vertices(e, first, last);
        double a = 0, b = 1;
        if (!(n == 1 && first.IsSame(last))) {
            a = fillet.RelativeAbscissa(contour, first);
            b = fillet.RelativeAbscissa(contour, last);
        }
        relative = a + (b - a) * fraction;
    }
    return std::clamp(relative, 0.0, 1.0);
}

// The law of (relative place, radius) pairs made ready for the engine: sorted, the ends at 0 and 1 (a
// closed contour ends with its start's radius).
TColgp_Array1OfPnt2d LawOf(std::vector<std::pair<double, double>> pairs, bool closed) {
    std::sort(pairs.begin(), pairs.end());
    std::vector<std::pair<double, double>> law;
    for (const auto& p : pairs)
        if (law.empty() || p.first - law.back().first > 1e-6)
            law.push_back(p);
    if (law.front().first > 1e-6)
        law.insert(law.begin(), {0.0, law.front().second});
    law.front().first = 0;
    if (closed)
        law.push_back({1.0, law.front().second});
    else if (law.back().first < 1 - 1e-6)
        law.push_back({1.0, law.back().second});
    else
        law.back().first = 1;
    if (law.size() > 2 && closed && law[law.size() - 2].first > 1 - 1e-6)
        law.erase(law.end() - 2);
    TColgp_Array1OfPnt2d out(1, static_cast<int>(law.size()));
    for (size_t i = 0; i < law.size(); ++i)
        out.SetValue(static_cast<int>(i) + 1, gp_Pnt2d(law[i].first, law[i].second));
    return out;
}

// One edge to blend and how.
struct Job {
    TopoDS_Edge edge;
    ENTITY* handle = nullptr;
    bool chamfer = false;
    var_radius radius;
    double lo = 0, hi = 1; // the calibration curve's range, for parameter radii
    double left = 0, right = 0;
    // A chamfer whose ranges run from left and right at the edge's start to these at its end.
    bool tapered = false;
    double leftEnd = 0, rightEnd = 0;
};

// The radius law of a contour whose radius is given by positions, parameters or a width.
TColgp_Array1OfPnt2d ContourLaw(const BRepFilletAPI_MakeFillet& fillet, int contour, const Job& job,
                                const SPAtransf& placement, double scale) {
    std::vector<std::pair<double, double>> pairs;
    const var_radius& r = job.radius;
    SPAtransf back = placement.inverse();
    if (r.kind == var_radius::kPositions) {
        for (size_t i = 0; i < r.positions.size() && i < r.radii.size(); ++i)
            pairs.push_back(
                {RelativeOnContour(fillet, contour, Pnt(r.positions[i] * back)), r.radii[i] / scale});
    } else if (r.kind == var_radius::kParameters) {
        double span = job.hi - job.lo;
        for (size_t i = 0; i < r.params.size() && i < r.radii.size(); ++i)
            pairs.push_back({span != 0 ? (r.params[i] - job.lo) / span : 0.0, r.radii[i] / scale});
    } else {
        // Fixed width: the radius that puts the contact lines `width` apart where the faces meet at phi.
        for (int j = 1; j <= fillet.NbEdges(contour); ++j) {
            const TopoDS_Edge& e = fillet.Edge(contour, j);
            ENTITY* handle = HandleOf(RootOf(job.handle), e, kEdge);
            std::vector<TopoDS_Face> faces = handle ? FacesAtEdge(handle) : std::vector<TopoDS_Face>();
            if (faces.size() < 2)
                Fail(KERN_WRONG_TYPE, "a fixed-width blend needs two faces at each edge", job.handle);
            BRepAdaptor_Curve c(e);
            for (int k = 0; k < kWidthSamples; ++k) {
                double t =
                    c.FirstParameter() + (c.LastParameter() - c.FirstParameter()) * k / (kWidthSamples - 1);
                gp_Vec n1, n2;
                if (!NormalAlongEdge(faces[0], e, t, n1) || !NormalAlongEdge(faces[1], e, t, n2))
                    continue;
                double phi = n1.Angle(n2);
                if (phi < kSmoothAngle)
                    Fail(KERN_BAD_SIZE, "the faces meet smoothly: a fixed width gives no radius", job.handle);
                pairs.push_back({RelativeOnContour(fillet, contour, c.Value(t)),
                                 r.width / scale / (2 * std::sin(phi / 2))});
            }
        }
    }
    if (pairs.empty())
        Fail(KERN_BAD_SIZE, "the blend's radius is given nowhere on its edges", job.handle);
    return LawOf(pairs, fillet.Closed(contour));
}

// The engine rebuilds the whole body and leaves out of its history many edges and vertices that it only
// copied: the history is completed by matching those to the result's by their geometry, so that they keep
// their handles. Blended edges are never matched: they die.
Handle(BRepTools_History) Completed(const TopoDS_Shape& before, const TopoDS_Shape& after,
                                    const Handle(BRepTools_History) & algo, const std::vector<Job>& jobs) {
    Handle(BRepTools_History) full = new BRepTools_History;
    const double tol = 1e-7 * BoxSize(before);
    TopTools_IndexedMapOfShape resultEdges, resultVertices;
    TopExp::MapShapes(after, TopAbs_EDGE, resultEdges);
    TopExp::MapShapes(after, TopAbs_VERTEX, resultVertices);
    // An edge's ends and middle.
    auto points = [](const TopoDS_Shape& s, gp_Pnt out[3]) {
        BRepAdaptor_Curve c(TopoDS::Edge(s));
        out[0] = c.Value(c.FirstParameter());
        out[1] = c.Value((c.FirstParameter() + c.LastParameter()) / 2);
        out[2] = c.Value(c.LastParameter());
    };
    std::vector<std::array<gp_Pnt, 3>> edgePoints(resultEdges.Extent());
    for (int i = 1; i <= resultEdges.Extent(); ++i)
        if (!BRep_Tool::Degenerated(TopoDS::Edge(resultEdges(i))))
            points(resultEdges(i), edgePoints[i - 1].data());
    auto blended = [&](const TopoDS_Shape& s) {
        return std::any_of(jobs.begin(), jobs.end(), [&](const Job& j) { return j.edge.IsSame(s); });
    };
    for (TopAbs_ShapeEnum type : {TopAbs_FACE, TopAbs_EDGE, TopAbs_VERTEX}) {
        TopTools_IndexedMapOfShape old;
        TopExp::MapShapes(before, type, old);
        for (int i = 1; i <= old.Extent(); ++i) {
            const TopoDS_Shape& s = old(i);
            const TopTools_ListOfShape& modified = algo->Modified(s);
            if (!modified.IsEmpty()) {
                for (TopTools_ListOfShape::Iterator it(modified); it.More(); it.Next())
                    full->AddModified(s, it.Value());
                continue;
            }
            if (type != TopAbs_FACE && (type == TopAbs_EDGE ? resultEdges : resultVertices).Contains(s))
                continue;
            TopoDS_Shape match;
            if (type == TopAbs_FACE || blended(s)) {
                // Faces the engine kept are in the result as they were; blended edges die.
            } else if (type == TopAbs_VERTEX) {
                gp_Pnt p = BRep_Tool::Pnt(TopoDS::Vertex(s));
                for (int j = 1; j <= resultVertices.Extent() && match.IsNull(); ++j)
                    if (BRep_Tool::Pnt(TopoDS::Vertex(resultVertices(j))).Distance(p) < tol)
                        match = resultVertices(j);
            } else if (!BRep_Tool::Degenerated(TopoDS::Edge(s))) {
                gp_Pnt p[3];
                points(s, p);
                for (int j = 1; j <= resultEdges.Extent() && match.IsNull(); ++j) {
                    const auto& q = edgePoints[j - 1];
                    if (p[1].Distance(q[1]) < tol &&
                        ((p[0].Distance(q[0]) < tol && p[2].Distance(q[2]) < tol) ||
                         (p[0].Distance(q[2]) < tol && p[2].Distance(q[0]) < tol)))
                        match = resultEdges(j);
                }
            }
            if (!match.IsNull())
                full->AddModified(s, match);
            else if (algo->IsRemoved(s))
                full->Remove(s);
        }
    }
    return full;
}

// The solid a tapered chamfer cuts away: between the edge and the line joining the points at the two
// ranges across each face, sections along the edge lofted together (ruled for a straight edge between
// planes, which is then exact), reaching a little past the body on every side but the chamfer's.
TopoDS_Shape TaperWedge(const TopoDS_Edge& edge, const TopoDS_Face& left, const TopoDS_Face& right,
                        const Job& job, double scale) {
    BRepAdaptor_Curve c(edge);
    const bool straight = c.GetType() == GeomAbs_Line &&
                          BRepAdaptor_Surface(left).GetType() == GeomAbs_Plane &&
                          BRepAdaptor_Surface(right).GetType() == GeomAbs_Plane;
    const int sections = straight ? 1 : 16;
    const double first = c.FirstParameter(), last = c.LastParameter();
    const double reach = 0.05 * std::max({job.left, job.right, job.leftEnd, job.rightEnd}) / scale;
    BRepOffsetAPI_ThruSections loft(Standard_True, straight ? Standard_True : Standard_False);
    for (int k = 0; k <= sections; ++k) {
        const double s = double(k) / sections;
        const double t = first + (last - first) * s;
        gp_Vec n1, n2;
        if (!NormalAlongEdge(left, edge, t, n1) || !NormalAlongEdge(right, edge, t, n2))
            Fail(KERN_NO_GEOMETRY, "the faces beside the edge have no normal", job.handle);
        // Into each face, square to the edge.
        gp_Vec u1 = n1.Crossed(TangentInFace(left, edge, t)).Normalized();
        gp_Vec u2 = n2.Crossed(TangentInFace(right, edge, t)).Normalized();
        gp_Pnt p;
        gp_Vec tangent;
        c.D1(t, p, tangent);
        tangent.Normalize();
        // The end sections reach past the edge's ends, the ranges carried on at the same rate.
        const double past = k == 0 ? -reach : k == sections ? reach : 0.0;
        const double length = GCPnts_AbscissaPoint::Length(c) > 0 ? GCPnts_AbscissaPoint::Length(c) : 1.0;
        const double at = s + past / length;
        const double d1 = (job.left + (job.leftEnd - job.left) * at) / scale;
        const double d2 = (job.right + (job.rightEnd - job.right) * at) / scale;
        p.Translate(past * tangent);
        gp_Pnt q1 = p.Translated(d1 * u1), q2 = p.Translated(d2 * u2);
        gp_Vec across(q2, q1);
        across.Normalize();
        gp_Pnt outside = p.Translated(-reach * (u1 + u2));
        BRepBuilderAPI_MakePolygon triangle(outside, q1.Translated(reach * across),
                                            q2.Translated(-reach * across), Standard_True);
        loft.AddWire(triangle.Wire());
    }
    loft.Build();
    if (!loft.IsDone())
        Fail(KERN_OCCT_FAILURE, "the tapered chamfer cannot be shaped", job.handle);
    return loft.Shape();
}

// Makes the jobs' rounds and then their chamfers in the body, as one change of it.
void Fix(ENTITY* body, const std::vector<Job>& jobs) {
    // The engine's blends do not ask the progress indicator: the user's Escape is looked at before.
    PollInterrupt();
    const SPAtransf placement = BodyTransf(body);
    const double scale = std::fabs(placement.scaling()) > 1e-12 ? std::fabs(placement.scaling()) : 1.0;
    TopoDS_Shape shape = Data(body).shape;
    TopTools_ListOfShape args;
    args.Append(shape);
    Handle(BRepTools_History) history;
    Handle(InterruptProgress) progress = new InterruptProgress;

    bool rounds = std::any_of(jobs.begin(), jobs.end(), [](const Job& j) { return !j.chamfer; });
    bool chamfers =
        std::any_of(jobs.begin(), jobs.end(), [](const Job& j) { return j.chamfer && !j.tapered; });
    bool tapers = std::any_of(jobs.begin(), jobs.end(), [](const Job& j) { return j.tapered; });
    if (rounds) {
        BRepFilletAPI_MakeFillet fillet(shape);
        std::vector<std::pair<int, const Job*>> laws;
        for (const Job& job : jobs) {
            // The engine blends the whole tangent chain of an edge: a later edge of a chain is in already.
            if (job.chamfer || fillet.Contour(job.edge) > 0)
                continue;
            const var_radius& r = job.radius;
            if (r.kind == var_radius::kLinear) {
                CheckLength(r.start, "a round's radius must be above 0");
                CheckLength(r.end, "a round's radius must be above 0");
                if (std::fabs(r.start - r.end) < 1e-12)
                    fillet.Add(r.start / scale, job.edge);
                else
                    fillet.Add(r.start / scale, r.end / scale, job.edge);
            } else {
                fillet.Add(1.0, job.edge);
                if (int contour = fillet.Contour(job.edge))
                    laws.push_back({contour, &job});
            }
        }
        for (const auto& law : laws)
            fillet.SetRadius(ContourLaw(fillet, law.first, *law.second, placement, scale), law.first, 1);
        fillet.Build(progress->Start());
        progress->RaiseIfInterrupted();
        if (!fillet.IsDone() || fillet.Shape().IsNull())
            Fail(KERN_OCCT_FAILURE, "the rounds cannot be made with these radii", body);
        history = Completed(shape, fillet.Shape(), new BRepTools_History(args, fillet), jobs);
        shape = fillet.Shape();
    }
    if (chamfers) {
        BRepFilletAPI_MakeChamfer chamfer(shape);
        for (const Job& job : jobs) {
            if (!job.chamfer || job.tapered)
                continue;
            CheckLength(job.left, "a chamfer's range must be above 0");
            CheckLength(job.right, "a chamfer's range must be above 0");
            // After rounds in the same change, the edge is the one the rounds left in its place.
            TopoDS_Edge edge = job.edge;
            if (!history.IsNull()) {
                const TopTools_ListOfShape& now = history->Modified(edge);
                if (!now.IsEmpty())
                    edge = TopoDS::Edge(now.First());
                else if (history->IsRemoved(edge))
                    continue;
            }
            if (chamfer.Contour(edge) > 0)
                continue;
            std::vector<TopoDS_Face> faces = FacesAtEdge(job.handle);
            if (faces.size() < 2)
                Fail(KERN_WRONG_TYPE, "a chamfer needs two faces at the edge", job.handle);
            if (std::fabs(job.left - job.right) < 1e-12) {
                chamfer.Add(job.left / scale, edge);
            } else {
                TopoDS_Face face = faces[0];
                if (!history.IsNull() && !history->Modified(face).IsEmpty())
                    face = TopoDS::Face(history->Modified(face).First());
                chamfer.Add(job.left / scale, job.right / scale, edge, face);
            }
        }
        chamfer.Build(progress->Start());
        progress->RaiseIfInterrupted();
        if (!chamfer.IsDone() || chamfer.Shape().IsNull())
            Fail(KERN_OCCT_FAILURE, "the chamfers cannot be made with these ranges", body);
        TopTools_ListOfShape chamferArgs;
        chamferArgs.Append(shape);
        Handle(BRepTools_History) step =
            Completed(shape, chamfer.Shape(), new BRepTools_History(chamferArgs, chamfer), jobs);
        if (history.IsNull())
            history = step;
        else
            history->Merge(step);
        shape = chamfer.Shape();
    }
    if (tapers) {
        TopTools_ListOfShape tools;
        for (const Job& job : jobs) {
            if (!job.tapered)
                continue;
            std::vector<TopoDS_Face> faces = FacesAtEdge(job.handle);
            if (faces.size() < 2)
                Fail(KERN_WRONG_TYPE, "a chamfer needs two faces at the edge", job.handle);
            tools.Append(TaperWedge(job.edge, faces[0], faces[1], job, scale));
        }
        TopTools_ListOfShape cutArgs;
        cutArgs.Append(shape);
        BRepAlgoAPI_Cut cut;
        cut.SetArguments(cutArgs);
        cut.SetTools(tools);
        cut.SetRunParallel(Standard_False);
        cut.SetToFillHistory(Standard_True);
        cut.Build(progress->Start());
        progress->RaiseIfInterrupted();
        if (cut.HasErrors() || !cut.IsDone())
            Fail(KERN_OCCT_FAILURE, "the tapered chamfers cannot be cut", body);
        Handle(BRepTools_History) step = Completed(shape, cut.Shape(), cut.History(), jobs);
        if (history.IsNull())
            history = step;
        else
            history->Merge(step);
        shape = cut.Shape();
    }
    Commit(body, shape, history);
}

Job JobOf(ENTITY* edge) {
    Job job;
    job.edge = CurveEdgeOf(static_cast<EDGE*>(edge));
    job.handle = edge;
    return job;
}

ENTITY* CommonRoot(const ENTITY_LIST& edges) {
    ENTITY* root = RootOf(edges[0]);
    for (int i = 1; i < edges.count(); ++i)
        if (RootOf(edges[i]) != root)
            Fail(KERN_WRONG_TYPE, "the edges belong to different bodies", edges[i]);
    return root;
}

ATTRIB_BLEND* NewMark(ENTITY* edge) {
    if (ATTRIB_BLEND* old = find_blend_attrib(edge))
        old->lose();
    return new ATTRIB_BLEND(edge);
}

void CheckRadius(const var_radius& r) {
    switch (r.kind) {
    case var_radius::kLinear:
        CheckLength(r.start, "a round's radius must be above 0");
        CheckLength(r.end, "a round's radius must be above 0");
        break;
    case var_radius::kFixedWidth:
        CheckLength(r.width, "a blend's width must be above 0");
        break;
    default:
        for (double x : r.radii)
            CheckLength(x, "a round's radius must be above 0");
        break;
    }
}

} // namespace

ATTRIB_BLEND* find_blend_attrib(const ENTITY* edge) {
    return static_cast<ATTRIB_BLEND*>(find_attrib(edge, ATTRIB_BLEND::kType));
}

ATTRIB_VBLEND* find_vblend_attrib(const ENTITY* vertex) {
    return static_cast<ATTRIB_VBLEND*>(find_attrib(vertex, ATTRIB_VBLEND::kType));
}

// ---- Radius objects ----

outcome api_make_radius_rnd_chamfer(double left_start, double left_end, double right_start, double right_end,
                                    var_radius*& left, var_radius*& right) {
    left = right = nullptr;
    return Guarded([&] {
        CheckLength(left_start, "a round's radius must be above 0");
        CheckLength(left_end, "a round's radius must be above 0");
        if (right_start == 0 && right_end == 0) {
            right_start = left_start;
            right_end = left_end;
        }
        CheckLength(right_start, "a round's radius must be above 0");
        CheckLength(right_end, "a round's radius must be above 0");
        auto r = std::make_unique<var_radius>();
        if (std::fabs(left_start - right_start) < 1e-12 && std::fabs(left_end - right_end) < 1e-12) {
            r->start = left_start;
            r->end = left_end;
        } else {
            // The engine rounds with one radius across: unequal sides take their mean.
            r->start = r->end = (left_start + left_end + right_start + right_end) / 4;
        }
        left = r.release();
    });
}

outcome api_make_radius_pos_rads(const curve* calibration, int count, const SPAposition positions[],
                                 const double radii[], var_radius*& radius, void*, void*) {
    radius = nullptr;
    return Guarded([&] {
        if (!calibration || count <= 0 || !positions || !radii)
            Fail(KERN_EMPTY_LIST, "no radius points were given");
        auto r = std::make_unique<var_radius>();
        r->kind = var_radius::kPositions;
        for (int i = 0; i < count; ++i) {
            CheckFinite(positions[i], "a radius point");
            CheckLength(radii[i], "a round's radius must be above 0");
            r->positions.push_back(positions[i]);
            r->radii.push_back(radii[i]);
        }
        radius = r.release();
    });
}

outcome api_make_radius_param_rads(int count, const double params[], const double radii[],
                                   var_radius*& radius) {
    radius = nullptr;
    return Guarded([&] {
        if (count <= 0 || !params || !radii)
            Fail(KERN_EMPTY_LIST, "no radius points were given");
        auto r = std::make_unique<var_radius>();
        r->kind = var_radius::kParameters;
        for (int i = 0; i < count; ++i) {
            if (!std::isfinite(params[i]))
                Fail(KERN_BAD_SIZE, "a radius point's parameter is not a number");
            CheckLength(radii[i], "a round's radius must be above 0");
            r->params.push_back(params[i]);
            r->radii.push_back(radii[i]);
        }
        radius = r.release();
    });
}

outcome api_make_radius_fixed_width(double width, var_radius*& radius) {
    radius = nullptr;
    return Guarded([&] {
        CheckLength(width, "a blend's width must be above 0");
        auto r = std::make_unique<var_radius>();
        r->kind = var_radius::kFixedWidth;
        r->width = width;
        radius = r.release();
    });
}

// ---- The calibration curve ----

outcome api_smooth_edges_to_curve(const ENTITY_LIST& edges, curve*& calibration, EDGE*& first, EDGE*& last) {
    calibration = nullptr;
    first = last = nullptr;
    return Guarded([&] {
        CheckEdges(edges);
        first = static_cast<EDGE*>(edges[0]);
        last = static_cast<EDGE*>(edges[edges.count() - 1]);
        if (edges.count() == 1) {
            CURVE* geometry = first->geometry();
            if (!geometry)
                Fail(KERN_NO_GEOMETRY, "the edge has no curve", first);
            calibration = geometry->equation().trans_curve();
            return;
        }
        // Several edges: a spline through points along each in turn, each edge run from the end that
        // meets the chain so far.
        std::vector<gp_Pnt> points;
        for (int i = 0; i < edges.count(); ++i) {
            BRepAdaptor_Curve c(CurveEdgeOf(static_cast<EDGE*>(edges[i])));
            std::vector<gp_Pnt> own;
            for (int k = 0; k <= 8; ++k)
                own.push_back(c.Value(c.FirstParameter() + (c.LastParameter() - c.FirstParameter()) * k / 8));
            if (!points.empty() && points.back().Distance(own.back()) < points.back().Distance(own.front()))
                std::reverse(own.begin(), own.end());
            else if (points.empty() && edges.count() > 1) {
                BRepAdaptor_Curve next(CurveEdgeOf(static_cast<EDGE*>(edges[1])));
                double toNext = std::min(own.front().Distance(next.Value(next.FirstParameter())),
                                         own.front().Distance(next.Value(next.LastParameter())));
                double fromEnd = std::min(own.back().Distance(next.Value(next.FirstParameter())),
                                          own.back().Distance(next.Value(next.LastParameter())));
                if (toNext < fromEnd)
                    std::reverse(own.begin(), own.end());
            }
            for (const gp_Pnt& p : own)
                if (points.empty() || points.back().Distance(p) > 1e-7)
                    points.push_back(p);
        }
        TColgp_Array1OfPnt through(1, static_cast<int>(points.size()));
        for (size_t i = 0; i < points.size(); ++i)
            through.SetValue(static_cast<int>(i) + 1, points[i]);
        GeomAPI_PointsToBSpline fit(through);
        if (!fit.IsDone())
            Fail(KERN_OCCT_FAILURE, "no curve runs through the edges", first);
        auto geom = std::make_shared<CurveGeom>();
        geom->own = true;
        geom->curve = fit.Curve();
        geom->ownAdaptor.Load(geom->curve);
        geom->first = geom->ownAdaptor.FirstParameter();
        geom->last = geom->ownAdaptor.LastParameter();
        calibration = new intcurve(geom);
    });
}

// ---- Marks ----

outcome api_set_abh_blends(const ENTITY_LIST& edges, const var_radius* left, const var_radius*,
                           const var_cross_section* section, const curve* calibration, EDGE*, EDGE*, void*,
                           void*, int start_stop, int end_stop, double start_setback, double end_setback,
                           void*, double start_setback_diff, double end_setback_diff, int, int, double,
                           double) {
    return Guarded([&] {
        CheckEdges(edges);
        if (!left)
            Fail(KERN_NULL_ENTITY, "no radius was given");
        CheckRadius(*left);
        if (left->kind == var_radius::kParameters && !calibration)
            Fail(KERN_NULL_ENTITY, "parameter radii need their calibration curve");
        for (int i = 0; i < edges.count(); ++i) {
            ATTRIB_BLEND* mark = NewMark(edges[i]);
            mark->radius = *left;
            if (calibration)
                calibration->param_range(mark->calibration_lo, mark->calibration_hi);
            mark->cross_section_form = section ? section->form() : 0;
            double values[6] = {start_setback, end_setback, start_setback_diff, end_setback_diff, 0, 0};
            std::copy(values, values + 6, mark->values);
            mark->flags[0] = start_stop;
            mark->flags[1] = end_stop;
        }
    });
}

outcome api_set_const_rounds(const ENTITY_LIST& edges, double offset, double left_radius, double right_radius,
                             double start_setback, double end_setback, int start_setback_diff_set,
                             int end_setback_diff_set, double start_setback_diff, double end_setback_diff,
                             int) {
    return Guarded([&] {
        CheckEdges(edges);
        CheckLength(left_radius, "a round's radius must be above 0");
        CheckLength(right_radius, "a round's radius must be above 0");
        for (int i = 0; i < edges.count(); ++i) {
            ATTRIB_BLEND* mark = NewMark(edges[i]);
            mark->radius.start = mark->radius.end = (left_radius + right_radius) / 2;
            double values[6] = {offset, start_setback, end_setback, start_setback_diff, end_setback_diff, 0};
            std::copy(values, values + 6, mark->values);
            mark->flags[0] = start_setback_diff_set;
            mark->flags[1] = end_setback_diff_set;
        }
    });
}

outcome api_set_const_chamfers(const ENTITY_LIST& edges, double left_range, double right_range,
                               double start_setback, double end_setback, double start_setback_diff,
                               double end_setback_diff, int start_setback_diff_set, int end_setback_diff_set,
                               double, double) {
    return Guarded([&] {
        CheckEdges(edges);
        CheckLength(left_range, "a chamfer's range must be above 0");
        CheckLength(right_range, "a chamfer's range must be above 0");
        for (int i = 0; i < edges.count(); ++i) {
            ATTRIB_BLEND* mark = NewMark(edges[i]);
            mark->chamfer = true;
            mark->left_range = left_range;
            mark->right_range = right_range;
            double values[6] = {left_range,  right_range,        start_setback,
                                end_setback, start_setback_diff, end_setback_diff};
            std::copy(values, values + 6, mark->values);
            mark->flags[0] = start_setback_diff_set;
            mark->flags[1] = end_setback_diff_set;
        }
    });
}

namespace {

outcome MarkVertex(VERTEX* vertex, bool automatic, double setback, double bulge, int continuity,
                   int property) {
    return Guarded([&] {
        CheckEntity(vertex);
        if (!is_VERTEX(vertex))
            Fail(KERN_WRONG_TYPE, "only a vertex takes a corner blend", vertex);
        if (ATTRIB_VBLEND* old = find_vblend_attrib(vertex))
            old->lose();
        auto* mark = new ATTRIB_VBLEND(vertex);
        mark->automatic = automatic;
        mark->setback = setback;
        mark->bulge = bulge;
        mark->continuity = continuity;
        mark->property = property;
    });
}

} // namespace

outcome api_set_vblend(VERTEX* vertex, double setback, double bulge, int continuity, int property) {
    return MarkVertex(vertex, false, setback, bulge, continuity, property);
}

outcome api_set_vblend_auto(VERTEX* vertex, double setback, int continuity, int property) {
    return MarkVertex(vertex, true, setback, 0.0, continuity, property);
}

outcome vertex_blends(const ENTITY_LIST& vertices, double setback, double bulge, int) {
    if (vertices.count() == 0)
        return outcome(KERN_EMPTY_LIST);
    for (int i = 0; i < vertices.count(); ++i) {
        outcome o = MarkVertex(static_cast<VERTEX*>(vertices[i]), false, setback, bulge, 2, 0);
        if (!o.ok())
            return o;
    }
    return outcome();
}

// ---- Graph and fixing ----

outcome api_blend_graph(EDGE* edge, ENTITY_LIST& graph) {
    return Guarded([&] {
        CheckEntity(edge);
        if (!is_EDGE(edge) || !find_blend_attrib(edge))
            Fail(KERN_WRONG_TYPE, "the edge has no blend", edge);
        ENTITY* root = RootOf(edge);
        std::vector<ENTITY*> marked;
        for (ENTITY* e : Data(root).topology->lists[kEdge])
            if (find_blend_attrib(e))
                marked.push_back(e);
        std::deque<EDGE*> open{edge};
        std::vector<ENTITY*> seen{edge};
        graph.add(edge);
        while (!open.empty()) {
            EDGE* e = open.front();
            open.pop_front();
            for (VERTEX* v : {e->start(), e->end()}) {
                if (!v)
                    continue;
                if (find_vblend_attrib(v))
                    graph.add(v);
                for (ENTITY* other : marked) {
                    auto* o = static_cast<EDGE*>(other);
                    if (std::find(seen.begin(), seen.end(), other) != seen.end() ||
                        (o->start() != v && o->end() != v))
                        continue;
                    seen.push_back(other);
                    graph.add(other);
                    open.push_back(o);
                }
            }
        }
    });
}

outcome api_fix_blends(const ENTITY_LIST& graph) {
    return Guarded([&] {
        std::vector<Job> jobs;
        ENTITY* root = nullptr;
        for (int i = 0; i < graph.count(); ++i) {
            ENTITY* e = graph[i];
            if (!is_EDGE(e) || e->is_dead())
                continue;
            ATTRIB_BLEND* mark = find_blend_attrib(e);
            if (!mark)
                continue;
            if (!root)
                root = RootOf(e);
            else if (RootOf(e) != root)
                Fail(KERN_WRONG_TYPE, "the blends belong to different bodies", e);
            Job job = JobOf(e);
            job.chamfer = mark->chamfer;
            job.radius = mark->radius;
            job.lo = mark->calibration_lo;
            job.hi = mark->calibration_hi;
            job.left = mark->left_range;
            job.right = mark->right_range;
            jobs.push_back(std::move(job));
        }
        if (jobs.empty())
            Fail(KERN_EMPTY_LIST, "no blends to fix");
        Fix(root, jobs);
    });
}

outcome api_blend_edges(const ENTITY_LIST& edges, double radius) {
    return Guarded([&] {
        CheckEdges(edges);
        CheckLength(radius, "a round's radius must be above 0");
        ENTITY* root = CommonRoot(edges);
        std::vector<Job> jobs;
        for (int i = 0; i < edges.count(); ++i) {
            Job job = JobOf(edges[i]);
            job.radius.start = job.radius.end = radius;
            jobs.push_back(std::move(job));
        }
        Fix(root, jobs);
    });
}

outcome api_chamfer_edges(const ENTITY_LIST& edges, double left_range, double right_range) {
    return Guarded([&] {
        CheckEdges(edges);
        CheckLength(left_range, "a chamfer's range must be above 0");
        if (right_range < 0)
            right_range = left_range;
        CheckLength(right_range, "a chamfer's range must be above 0");
        ENTITY* root = CommonRoot(edges);
        std::vector<Job> jobs;
        for (int i = 0; i < edges.count(); ++i) {
            Job job = JobOf(edges[i]);
            job.chamfer = true;
            job.left = left_range;
            job.right = right_range;
            jobs.push_back(std::move(job));
        }
        Fix(root, jobs);
    });
}

outcome api_abh_chamfer_edges(const ENTITY_LIST& edges, double left_start, double right_start,
                              double left_end, double right_end, double, double) {
    return Guarded([&] {
        CheckEdges(edges);
        for (double d : {left_start, right_start, left_end, right_end})
            CheckLength(d, "a chamfer's range must be above 0");
        const bool tapered =
            std::fabs(left_start - left_end) > 1e-9 || std::fabs(right_start - right_end) > 1e-9;
        ENTITY* root = CommonRoot(edges);
        std::vector<Job> jobs;
        for (int i = 0; i < edges.count(); ++i) {
            Job job = JobOf(edges[i]);
            job.chamfer = true;
            job.left = left_start;
            job.right = right_start;
            job.tapered = tapered;
            job.leftEnd = left_end;
            job.rightEnd = right_end;
            jobs.push_back(std::move(job));
        }
        Fix(root, jobs);
    });
}

int bl_edge_mid_convex(EDGE* edge) {
    int answer = 0;
    outcome o = Guarded([&] {
        CheckEntity(edge);
        if (!is_EDGE(edge) || !Data(edge).root)
            return;
        std::vector<TopoDS_Face> faces = FacesAtEdge(edge);
        if (faces.size() < 2)
            return;
        const TopoDS_Edge& e = CurveEdgeOf(edge);
        BRepAdaptor_Curve c(e);
        double t = (c.FirstParameter() + c.LastParameter()) / 2;
        gp_Vec n1, n2;
        if (!NormalAlongEdge(faces[0], e, t, n1) || !NormalAlongEdge(faces[1], e, t, n2) ||
            n1.Angle(n2) < kSmoothAngle)
            return;
        gp_Vec tangent = TangentInFace(faces[0], e, t);
        double side = n1.Crossed(n2).Dot(tangent);
        answer = side > 0 ? 1 : 2;
    });
    return o.ok() ? answer : 0;
}
