// Blends over the engine's fillets and chamfers: the marks on edges and vertices, the graph of marked
// edges that meet, and fixing a graph in one operation whose history re-points the body's handles.
#include "Kernel/Blends.h"

#include "Kernel/BlendsPrivate.h"
#include "Kernel/KernelPrivate.h"
#include "Kernel/SeededThruSections.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepFilletAPI_MakeChamfer.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <GProp_GProps.hxx>
#include <Geom2d_Curve.hxx>
#include <GeomAPI_PointsToBSpline.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Precision.hxx>
#include <ShapeAnalysis_Curve.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_Array1OfPnt2d.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Shell.hxx>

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

} // namespace

void CheckBlendLength(double value, const char* what) {
    if (!std::isfinite(value) || value <= 0)
        Fail(KERN_BAD_SIZE, what);
}

namespace {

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

} // namespace

bool BlendNormalAt(const TopoDS_Face& face, const TopoDS_Edge& edge, double t, gp_Vec& normal) {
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

gp_Vec BlendTangentInFace(const TopoDS_Face& face, const TopoDS_Edge& edge, double t) {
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

namespace {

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
    // An elliptic round: tapered as above, the cut bounded by quarter ellipses instead of straight lines.
    bool conic = false;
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
    } else if (r.kind == var_radius::kFractions) {
        for (size_t i = 0; i < r.params.size() && i < r.radii.size(); ++i)
            pairs.push_back({r.params[i], r.radii[i] / scale});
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
                if (!BlendNormalAt(faces[0], e, t, n1) || !BlendNormalAt(faces[1], e, t, n2))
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

// Where the faces meet at a point of the edge: the point, the edge's unit direction, the faces' outward
// normals and their unit directions into each face square to the edge.
struct WedgeFrame {
    gp_Pnt p;
    gp_Vec tangent, n1, n2, u1, u2;
};

WedgeFrame WedgeFrameAt(const BRepAdaptor_Curve& c, const TopoDS_Edge& edge, const TopoDS_Face& left,
                        const TopoDS_Face& right, const Job& job, double t) {
    WedgeFrame f;
    if (!BlendNormalAt(left, edge, t, f.n1) || !BlendNormalAt(right, edge, t, f.n2))
        Fail(KERN_NO_GEOMETRY, "the faces beside the edge have no normal", job.handle);
    const gp_Vec along1 = BlendTangentInFace(left, edge, t);
    f.u1 = f.n1.Crossed(along1).Normalized();
    f.u2 = f.n2.Crossed(BlendTangentInFace(right, edge, t)).Normalized();
    // An ellipse that fills a concave corner adds material: only the convex one is cut.
    if (job.conic && f.n1.Crossed(f.n2).Dot(along1) <= 0)
        Fail(KERN_NOT_AVAILABLE, "elliptic blend not available on an edge whose faces do not meet convexly",
             job.handle);
    c.D1(t, f.p, f.tangent);
    f.tangent.Normalize();
    return f;
}

// The section of the cut at a frame, the ranges d1 and d2 across the faces, closed a little outside the
// body: a triangle for a chamfer, the quarter ellipse from the face's contact points for a round.
TopoDS_Wire WedgeSection(const WedgeFrame& f, double d1, double d2, double reach, const Job& job) {
    const gp_Pnt& p = f.p;
    const gp_Pnt q1 = p.Translated(d1 * f.u1), q2 = p.Translated(d2 * f.u2);
    if (!job.conic) {
        gp_Vec across(q2, q1);
        across.Normalize();
        const gp_Pnt outside = p.Translated(-reach * (f.u1 + f.u2));
        return BRepBuilderAPI_MakePolygon(outside, q1.Translated(reach * across),
                                          q2.Translated(-reach * across), Standard_True)
            .Wire();
    }
    // The quarter ellipse from q2 to q1 with its tangents along the faces: the rational quadratic with the
    // corner as its middle pole (the image of a quarter circle, whatever the angle).
    Handle(Geom_BSplineCurve) arc = RationalQuadratic(q2, p, q1, std::sqrt(0.5));
    const gp_Pnt a = q1.Translated(reach * f.n1), b = q2.Translated(reach * f.n2);
    const gp_Pnt outside = p.Translated(reach * (f.n1 + f.n2));
    BRepBuilderAPI_MakeWire wire;
    wire.Add(BRepBuilderAPI_MakeEdge(q1, a).Edge());
    wire.Add(BRepBuilderAPI_MakeEdge(a, outside).Edge());
    wire.Add(BRepBuilderAPI_MakeEdge(outside, b).Edge());
    wire.Add(BRepBuilderAPI_MakeEdge(b, q2).Edge());
    wire.Add(BRepBuilderAPI_MakeEdge(arc).Edge());
    if (!wire.IsDone())
        Fail(KERN_NOT_AVAILABLE, "elliptic blend not available: no section can be made", job.handle);
    return wire.Wire();
}

// Samples along a curved edge at which the faces are checked to turn with a circle, and sections of a loft.
constexpr int kWedgeSections = 16;

// Whether the faces turn with the circular edge about its axis (a flat face square to the axis, a cylinder
// or a cone on it, ...): the section at every place is then the first one turned about the axis.
bool TurnsWithCircle(const BRepAdaptor_Curve& c, const TopoDS_Edge& edge, const TopoDS_Face& left,
                     const TopoDS_Face& right, const Job& job) {
    const gp_Ax1 axis = c.Circle().Axis();
    const double first = c.FirstParameter(), last = c.LastParameter();
    const WedgeFrame start = WedgeFrameAt(c, edge, left, right, job, first);
    for (int k = 1; k <= kWedgeSections; ++k) {
        const double t = first + (last - first) * k / kWedgeSections;
        const WedgeFrame here = WedgeFrameAt(c, edge, left, right, job, t);
        for (const auto& [from, to] : {std::make_pair(start.n1, here.n1), std::make_pair(start.n2, here.n2),
                                       std::make_pair(start.u1, here.u1), std::make_pair(start.u2, here.u2)})
            if (from.Rotated(axis, t - first).Dot(to) < 1 - 1e-9)
                return false;
    }
    return true;
}

// The volume a solid encloses, negative when it is inside out.
double EnclosedVolume(const TopoDS_Shape& s) {
    GProp_GProps props;
    BRepGProp::VolumeProperties(s, props, 1e-7);
    return props.Mass();
}

// The volume of the cut proper (the spandrel between the faces and the line or quarter ellipse, without the
// margins outside the body) swept along the edge: its section's area carried along the path of its
// centroid, the generalised rule of Pappus; and its section's area at the ends.
struct SpandrelSweep {
    double volume = 0, startArea = 0, endArea = 0;
};

SpandrelSweep SweptSpandrel(const BRepAdaptor_Curve& c, const TopoDS_Edge& edge, const TopoDS_Face& left,
                            const TopoDS_Face& right, const Job& job, double scale) {
    constexpr int kSamples = 128;
    // The centroid's place along each range from the corner, and the area's share of the ranges' product.
    const double along = job.conic ? (10 - 3 * M_PI) / (12 - 3 * M_PI) : 1.0 / 3;
    const double share = job.conic ? 1 - M_PI / 4 : 0.5;
    const double first = c.FirstParameter(), last = c.LastParameter();
    SpandrelSweep sweep;
    gp_Pnt previous;
    gp_Vec previousTangent;
    double previousArea = 0;
    for (int k = 0; k <= kSamples; ++k) {
        const double s = double(k) / kSamples;
        const WedgeFrame f = WedgeFrameAt(c, edge, left, right, job, first + (last - first) * s);
        const double d1 = (job.left + (job.leftEnd - job.left) * s) / scale;
        const double d2 = (job.right + (job.rightEnd - job.right) * s) / scale;
        const double area = share * d1 * d2 * f.u1.Crossed(f.u2).Magnitude();
        const gp_Pnt centroid = f.p.Translated(along * (d1 * f.u1 + d2 * f.u2));
        if (k > 0)
            sweep.volume += (area + previousArea) / 2 *
                            gp_Vec(previous, centroid).Dot((f.tangent + previousTangent).Normalized());
        (k == 0 ? sweep.startArea : sweep.endArea) = area;
        previous = centroid;
        previousTangent = f.tangent;
        previousArea = area;
    }
    sweep.volume = std::fabs(sweep.volume);
    return sweep;
}

// A solid to cut away and how much of the body it may take: for a construction that follows the faces
// exactly, anything above nothing up to its own volume; for one fitted through sections, about what its
// section swept along the edge encloses.
struct Wedge {
    TopoDS_Shape shape;
    double volume = 0, least = 0, most = 0;
    // Along a curved edge, where the body's measure cannot tell a cut far smaller than the body.
    bool curved = false;
};

// The solid a tapered chamfer or an elliptic round cuts away: between the edge and the line (a quarter
// ellipse for the round) joining the points at the two ranges across each face, reaching a little past the
// body on every side but the blend's. Along a circle whose faces turn with it the one section is turned
// about its axis, which is exact; otherwise sections along the edge are lofted together (ruled for a
// straight edge between planes, which is then exact), the loft closed on itself along a closed edge and
// carried on a little past the ends of an open one.
Wedge TaperWedge(const TopoDS_Edge& edge, const TopoDS_Face& left, const TopoDS_Face& right, const Job& job,
                 double scale) {
    BRepAdaptor_Curve c(edge);
    const bool straight = c.GetType() == GeomAbs_Line &&
                          BRepAdaptor_Surface(left).GetType() == GeomAbs_Plane &&
                          BRepAdaptor_Surface(right).GetType() == GeomAbs_Plane;
    const double first = c.FirstParameter(), last = c.LastParameter();
    const double reach = 0.05 * std::max({job.left, job.right, job.leftEnd, job.rightEnd}) / scale;
    if (job.conic) {
        // The round's contact lines must lie on the faces: a round wider than a face has none there.
        const double t = (first + last) / 2;
        const WedgeFrame f = WedgeFrameAt(c, edge, left, right, job, t);
        const gp_Pnt q1 = f.p.Translated((job.left + job.leftEnd) / 2 / scale * f.u1);
        const gp_Pnt q2 = f.p.Translated((job.right + job.rightEnd) / 2 / scale * f.u2);
        const double tolerance = 1e-7 * BoxSize(left) + Precision::Confusion();
        for (const auto& [q, face] : {std::make_pair(q1, left), std::make_pair(q2, right)}) {
            BRepExtrema_DistShapeShape d(BRepBuilderAPI_MakeVertex(q).Vertex(), face);
            if (!d.IsDone() || d.NbSolution() == 0 || d.Value() > tolerance)
                Fail(KERN_BAD_SIZE, "the elliptic round is wider than a face beside the edge", job.handle);
        }
    }
    TopoDS_Vertex from, to;
    TopExp::Vertices(edge, from, to);
    const bool closed = !from.IsNull() && from.IsSame(to);
    const bool even =
        std::fabs(job.left - job.leftEnd) < 1e-12 && std::fabs(job.right - job.rightEnd) < 1e-12;
    // Along a closed edge the ranges must come back to where they began.
    if (closed && !even)
        Fail(job.conic ? KERN_NOT_AVAILABLE : KERN_BAD_SIZE,
             job.conic ? "elliptic blend not available with semi-axes changing round a closed edge"
                       : "a chamfer's ranges cannot change round a closed edge",
             job.handle);
    TopoDS_Shape wedge;
    bool fitted = false;
    if (c.GetType() == GeomAbs_Circle && even && TurnsWithCircle(c, edge, left, right, job)) {
        const gp_Ax1 axis = c.Circle().Axis();
        const double turn = closed ? 2 * M_PI : last - first + 2 * reach / c.Circle().Radius();
        const WedgeFrame f = WedgeFrameAt(c, edge, left, right, job, first);
        // Turned about the axis, a section that reaches the axis would cut through the body's middle.
        gp_Vec outward(axis.Location(), f.p);
        outward -= outward.Dot(gp_Vec(axis.Direction())) * gp_Vec(axis.Direction());
        for (const gp_Vec& u : {f.u1 * (job.left / scale), f.u2 * (job.right / scale)})
            if (gp_Vec(axis.Location(), f.p.Translated(u)).Dot(outward.Normalized()) <=
                1e-9 * c.Circle().Radius())
                Fail(KERN_BAD_SIZE,
                     job.conic ? "the elliptic round is wider than a face beside the edge"
                               : "the chamfer is wider than a face beside the edge",
                     job.handle);
        TopoDS_Shape section =
            BRepBuilderAPI_MakeFace(WedgeSection(f, job.left / scale, job.right / scale, reach, job),
                                    Standard_True)
                .Face();
        if (!closed) {
            gp_Trsf back;
            back.SetRotation(axis, -reach / c.Circle().Radius());
            section = BRepBuilderAPI_Transform(section, back, Standard_True).Shape();
        }
        BRepPrimAPI_MakeRevol revol = closed ? BRepPrimAPI_MakeRevol(section, axis, Standard_True)
                                             : BRepPrimAPI_MakeRevol(section, axis, turn, Standard_True);
        if (revol.IsDone())
            wedge = revol.Shape();
    } else {
        fitted = !straight;
        const int sections = straight ? 1 : kWedgeSections;
        const double length = GCPnts_AbscissaPoint::Length(c) > 0 ? GCPnts_AbscissaPoint::Length(c) : 1.0;
        SeededThruSections loft(Standard_True, straight ? Standard_True : Standard_False);
        // The sections are made alike, edge for edge: the engine's matching of their starts could only
        // twist them, and would not keep the last section of a closed loft its first.
        loft.CheckCompatibility(Standard_False);
        TopoDS_Wire start;
        for (int k = 0; k <= sections; ++k) {
            // The loft closes on itself when its last section is its first.
            if (closed && k == sections) {
                loft.AddWire(start);
                break;
            }
            const double s = double(k) / sections;
            // A closed loft's seam is kept off the edge's own vertex, where the body's seam may run.
            const double shift = closed ? 0.5 / sections : 0.0;
            WedgeFrame f = WedgeFrameAt(c, edge, left, right, job, first + (last - first) * (s + shift));
            // The end sections of an open edge reach past its ends, the ranges carried on at the same rate.
            const double past = closed ? 0.0 : k == 0 ? -reach : k == sections ? reach : 0.0;
            const double at = s + past / length;
            const double d1 = (job.left + (job.leftEnd - job.left) * at) / scale;
            const double d2 = (job.right + (job.rightEnd - job.right) * at) / scale;
            f.p.Translate(past * f.tangent);
            const TopoDS_Wire wire = WedgeSection(f, d1, d2, reach, job);
            if (k == 0)
                start = wire;
            loft.AddWire(wire);
        }
        loft.Build();
        if (loft.IsDone())
            wedge = loft.Shape();
    }
    // A solid that came out inside out is turned the right way; one that encloses nothing is no cut.
    Wedge made;
    made.volume = wedge.IsNull() ? 0 : EnclosedVolume(wedge);
    if (made.volume < 0) {
        wedge.Reverse();
        made.volume = -made.volume;
    }
    if (!(made.volume > 0))
        Fail(job.conic ? KERN_NOT_AVAILABLE : KERN_OCCT_FAILURE,
             job.conic ? "elliptic blend not available: the round cannot be shaped"
                       : "the tapered chamfer cannot be shaped",
             job.handle);
    made.shape = wedge;
    made.most = made.volume;
    made.curved = !straight;
    if (fitted) {
        // Between sections the fitted surface only comes near the faces it should touch: the cut may miss
        // them, or cross the body, and is then far from what the spandrel encloses. Past an open edge's
        // ends its margins may take a little more.
        const SpandrelSweep sweep = SweptSpandrel(c, edge, left, right, job, scale);
        const double ends = closed ? 0.0 : (sweep.startArea + sweep.endArea) * reach;
        made.least = 0.95 * sweep.volume;
        made.most = std::min(made.volume, 1.05 * (sweep.volume + ends));
    }
    return made;
}

// Makes the jobs' rounds and then their chamfers in the body, as one change of it.
// The body's shape with the jobs' rounds, then their chamfers, then their tapered chamfers and elliptic
// rounds made, and the history that leads there from the body's shape; the body is not changed.
struct BlendBuild {
    TopoDS_Shape shape;
    Handle(BRepTools_History) history;
};

BlendBuild BuildBlends(ENTITY* body, const std::vector<Job>& jobs) {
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
                CheckBlendLength(r.start, "a round's radius must be above 0");
                CheckBlendLength(r.end, "a round's radius must be above 0");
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
            CheckBlendLength(job.left, "a chamfer's range must be above 0");
            CheckBlendLength(job.right, "a chamfer's range must be above 0");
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
        const bool conic = std::any_of(jobs.begin(), jobs.end(), [](const Job& j) { return j.conic; });
        TopTools_ListOfShape tools;
        double cutAway = 0, least = 0, most = 0, smallestCurved = 0;
        bool anyCurved = false;
        for (const Job& job : jobs) {
            if (!job.tapered)
                continue;
            std::vector<TopoDS_Face> faces = FacesAtEdge(job.handle);
            if (faces.size() < 2)
                Fail(KERN_WRONG_TYPE, "a chamfer needs two faces at the edge", job.handle);
            const Wedge wedge = TaperWedge(job.edge, faces[0], faces[1], job, scale);
            tools.Append(wedge.shape);
            if (wedge.curved)
                smallestCurved = anyCurved ? std::min(smallestCurved, wedge.volume) : wedge.volume;
            anyCurved |= wedge.curved;
            cutAway += wedge.volume;
            least += wedge.least;
            most += wedge.most;
        }
        // A cut along a curved edge ten billion times smaller than the body cannot be told from the body's
        // own measure, so the check below would refuse it; the engine's cut of such a sliver (a thousandth
        // on a rim a hundred thousand across) takes minutes first.
        const double bodyVolume = EnclosedVolume(shape);
        if (anyCurved && smallestCurved < 1e-10 * std::fabs(bodyVolume)) {
            if (conic)
                Fail(KERN_NOT_AVAILABLE,
                     "elliptic blend not available: the round is too small beside the body", body);
            Fail(KERN_OCCT_FAILURE, "the tapered chamfer is too small beside the body", body);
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
        if (cut.HasErrors() || !cut.IsDone()) {
            if (conic)
                Fail(KERN_NOT_AVAILABLE, "elliptic blend not available: the round cannot be cut", body);
            Fail(KERN_OCCT_FAILURE, "the tapered chamfers cannot be cut", body);
        }
        // A cut takes away some of its solids and no more, and about their spandrels where those were only
        // fitted: one that took nothing, made the body grow or took what it should not went wrong and is
        // refused rather than applied.
        const double removed = bodyVolume - EnclosedVolume(cut.Shape());
        if (!(removed > std::max(least, 1e-6 * cutAway) && removed <= most * (1 + 1e-6))) {
            if (conic)
                Fail(KERN_NOT_AVAILABLE, "elliptic blend not available: the round cannot be cut", body);
            Fail(KERN_OCCT_FAILURE, "the tapered chamfers cannot be cut", body);
        }
        Handle(BRepTools_History) step = Completed(shape, cut.Shape(), cut.History(), jobs);
        if (history.IsNull())
            history = step;
        else
            history->Merge(step);
        shape = cut.Shape();
    }
    return {shape, history};
}

void Fix(ENTITY* body, const std::vector<Job>& jobs) {
    BlendBuild built = BuildBlends(body, jobs);
    Commit(body, built.shape, built.history);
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

void CheckRadius(const var_radius& r) {
    switch (r.kind) {
    case var_radius::kLinear:
        CheckBlendLength(r.start, "a round's radius must be above 0");
        CheckBlendLength(r.end, "a round's radius must be above 0");
        break;
    case var_radius::kFixedWidth:
        CheckBlendLength(r.width, "a blend's width must be above 0");
        break;
    case var_radius::kElliptic:
        for (double x : {r.start, r.end, r.other_start, r.other_end})
            CheckBlendLength(x, "an elliptic round's semi-axes must be above 0");
        break;
    default:
        for (double x : r.radii)
            CheckBlendLength(x, "a round's radius must be above 0");
        break;
    }
}

} // namespace

ATTRIB_FFBLEND* find_blend_attrib(const ENTITY* edge) {
    return static_cast<ATTRIB_FFBLEND*>(
        find_attrib(edge, ATTRIB_SYS_TYPE, ATTRIB_BLEND_TYPE, ATTRIB_FFBLEND_TYPE));
}

ATTRIB_VBLEND* find_vblend_attrib(const ENTITY* vertex) {
    return static_cast<ATTRIB_VBLEND*>(
        find_attrib(vertex, ATTRIB_SYS_TYPE, ATTRIB_BLEND_TYPE, ATTRIB_VBLEND_TYPE));
}

ATTRIB_FFBLEND* NewBlendMark(ENTITY* edge) {
    if (ATTRIB_FFBLEND* old = find_blend_attrib(edge))
        old->lose();
    return new ATTRIB_FFBLEND(edge);
}

// ---- Radius objects ----

outcome api_make_radius_rnd_chamfer(double left_start, double left_end, double right_start, double right_end,
                                    var_radius*& left, var_radius*& right) {
    left = right = nullptr;
    return Guarded([&] {
        CheckBlendLength(left_start, "a round's radius must be above 0");
        CheckBlendLength(left_end, "a round's radius must be above 0");
        if (right_start == 0 && right_end == 0) {
            right_start = left_start;
            right_end = left_end;
        }
        CheckBlendLength(right_start, "a round's radius must be above 0");
        CheckBlendLength(right_end, "a round's radius must be above 0");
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
            CheckBlendLength(radii[i], "a round's radius must be above 0");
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
            CheckBlendLength(radii[i], "a round's radius must be above 0");
            r->params.push_back(params[i]);
            r->radii.push_back(radii[i]);
        }
        radius = r.release();
    });
}

outcome api_make_radius_fixed_width(double width, var_radius*& radius) {
    radius = nullptr;
    return Guarded([&] {
        CheckBlendLength(width, "a blend's width must be above 0");
        auto r = std::make_unique<var_radius>();
        r->kind = var_radius::kFixedWidth;
        r->width = width;
        radius = r.release();
    });
}

outcome api_make_radius_constant(double radius, var_radius*& made) {
    return api_make_radius_two_ends(radius, radius, made);
}

outcome api_make_radius_two_ends(double start, double end, var_radius*& made) {
    made = nullptr;
    return Guarded([&] {
        CheckBlendLength(start, "a round's radius must be above 0");
        CheckBlendLength(end, "a round's radius must be above 0");
        auto r = std::make_unique<var_radius>();
        r->kind = var_radius::kLinear;
        r->start = start;
        r->end = end;
        made = r.release();
    });
}

outcome api_make_radius_rot_ellipse(double first_start, double first_end, double second_start,
                                    double second_end, double start_angle, double end_angle, int,
                                    var_radius*& made) {
    made = nullptr;
    return Guarded([&] {
        for (double x : {first_start, first_end, second_start, second_end})
            CheckBlendLength(x, "an elliptic round's semi-axes must be above 0");
        if (!std::isfinite(start_angle) || !std::isfinite(end_angle) || std::fabs(start_angle) > 1e-12 ||
            std::fabs(end_angle) > 1e-12)
            Fail(KERN_NOT_AVAILABLE, "elliptic blend not available with its ellipse rotated");
        auto r = std::make_unique<var_radius>();
        r->kind = var_radius::kElliptic;
        r->start = first_start;
        r->end = first_end;
        r->other_start = second_start;
        r->other_end = second_end;
        made = r.release();
    });
}

outcome api_make_radius_spline_rad(bs3_curve spline, var_radius*& made, void*, int) {
    made = nullptr;
    return Guarded([&] {
        const Handle(Geom_BSplineCurve)& c = Bs3Of(spline);
        constexpr int kSplineRadiusSamples = 33;
        std::vector<gp_Pnt> points;
        for (int k = 0; k < kSplineRadiusSamples; ++k)
            points.push_back(c->Value(c->FirstParameter() + (c->LastParameter() - c->FirstParameter()) * k /
                                                                (kSplineRadiusSamples - 1)));
        double lo = points.front().X(), hi = lo;
        for (const gp_Pnt& p : points) {
            lo = std::min(lo, p.X());
            hi = std::max(hi, p.X());
        }
        if (!(hi - lo > 1e-9))
            Fail(KERN_BAD_SIZE, "a radius spline must run along x");
        auto r = std::make_unique<var_radius>();
        r->kind = var_radius::kFractions;
        for (const gp_Pnt& p : points) {
            CheckBlendLength(p.Y(), "a radius spline must stay above 0 in y");
            r->params.push_back((p.X() - lo) / (hi - lo));
            r->radii.push_back(p.Y());
        }
        made = r.release();
    });
}

outcome api_blend_holdline(const ENTITY_LIST&, const ENTITY_LIST&, logical, logical) {
    return Guarded([] { Fail(KERN_NOT_AVAILABLE, "a blend held by a holdline is not available"); });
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
                           EDGE* reference_edge, double start_setback_diff, double end_setback_diff, int, int,
                           double, double) {
    return Guarded([&] {
        CheckEdges(edges);
        if (!left)
            Fail(KERN_NULL_ENTITY, "no radius was given");
        CheckRadius(*left);
        if (left->kind == var_radius::kParameters && !calibration)
            Fail(KERN_NULL_ENTITY, "parameter radii need their calibration curve");
        for (int i = 0; i < edges.count(); ++i) {
            ATTRIB_FFBLEND* mark = NewBlendMark(edges[i]);
            mark->radius = *left;
            if (calibration)
                calibration->param_range(mark->calibration_lo, mark->calibration_hi);
            mark->cross_section_form = section ? section->form() : 0;
            double values[6] = {start_setback, end_setback, start_setback_diff, end_setback_diff, 0, 0};
            std::copy(values, values + 6, mark->values);
            mark->flags[0] = start_stop;
            mark->flags[1] = end_stop;
            mark->reference_edge = reference_edge;
        }
    });
}

outcome api_set_const_rounds(const ENTITY_LIST& edges, double offset, double left_radius, double right_radius,
                             double start_setback, double end_setback, int start_setback_diff_set,
                             int end_setback_diff_set, double start_setback_diff, double end_setback_diff,
                             int) {
    return Guarded([&] {
        CheckEdges(edges);
        const bool single = left_radius == 0 && right_radius == 0;
        const double radius = single ? offset : (left_radius + right_radius) / 2;
        if (!single) {
            CheckBlendLength(left_radius, "a round's radius must be above 0");
            CheckBlendLength(right_radius, "a round's radius must be above 0");
        }
        CheckBlendLength(radius, "a round's radius must be above 0");
        for (int i = 0; i < edges.count(); ++i) {
            ATTRIB_FFBLEND* mark = NewBlendMark(edges[i]);
            mark->radius.start = mark->radius.end = radius;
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
        CheckBlendLength(left_range, "a chamfer's range must be above 0");
        CheckBlendLength(right_range, "a chamfer's range must be above 0");
        for (int i = 0; i < edges.count(); ++i) {
            ATTRIB_FFBLEND* mark = NewBlendMark(edges[i]);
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

outcome api_blend_graph(VERTEX* vertex, ENTITY_LIST& graph) {
    EDGE* start = nullptr;
    outcome found = Guarded([&] {
        CheckEntity(vertex);
        if (!is_VERTEX(vertex) || !Data(vertex).root)
            Fail(KERN_WRONG_TYPE, "a blend graph starts at an edge or a vertex of a body", vertex);
        for (ENTITY* e : Data(RootOf(vertex)).topology->lists[kEdge]) {
            auto* edge = static_cast<EDGE*>(e);
            if ((edge->start() == vertex || edge->end() == vertex) && find_blend_attrib(edge)) {
                start = edge;
                break;
            }
        }
        if (!start)
            Fail(KERN_WRONG_TYPE, "no blended edge meets the vertex", vertex);
    });
    if (!found.ok())
        return found;
    graph.add(vertex);
    return api_blend_graph(start, graph);
}

namespace {

// The job of each live marked edge of the list (a body standing for all its marked edges), all of one body
// (`root`).
std::vector<Job> MarkedBlendJobs(const ENTITY_LIST& list, ENTITY*& root) {
    std::vector<Job> jobs;
    root = nullptr;
    std::vector<ENTITY*> edges;
    for (int i = 0; i < list.count(); ++i) {
        ENTITY* e = list[i];
        if (is_BODY(e)) {
            CheckEntity(e);
            for (ENTITY* edge : Data(e).topology->lists[kEdge])
                if (std::find(edges.begin(), edges.end(), edge) == edges.end())
                    edges.push_back(edge);
        } else if (std::find(edges.begin(), edges.end(), e) == edges.end()) {
            edges.push_back(e);
        }
    }
    for (ENTITY* e : edges) {
        if (!is_EDGE(e) || e->is_dead())
            continue;
        ATTRIB_FFBLEND* mark = find_blend_attrib(e);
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
        if (!mark->chamfer && mark->radius.kind == var_radius::kElliptic) {
            // Cut like a tapered chamfer, along quarter ellipses.
            job.chamfer = job.tapered = job.conic = true;
            job.left = mark->radius.start;
            job.leftEnd = mark->radius.end;
            job.right = mark->radius.other_start;
            job.rightEnd = mark->radius.other_end;
        }
        jobs.push_back(std::move(job));
    }
    if (jobs.empty())
        Fail(KERN_EMPTY_LIST, "no blends to fix");
    return jobs;
}

} // namespace

outcome api_fix_blends(const ENTITY_LIST& graph) {
    // A cross blend's split and the rounds are one change: a failure takes the split back too.
    api_bb_begin(1);
    std::vector<CrossRequest*> applied;
    outcome result = Guarded([&] {
        applied = ApplyCrossRequests(graph);
        ENTITY* root = nullptr;
        std::vector<Job> jobs = MarkedBlendJobs(graph, root);
        Fix(root, jobs);
    });
    api_bb_end(result, 1, 0);
    if (result.ok())
        for (CrossRequest* request : applied)
            request->lose();
    return result;
}

outcome api_make_blend_sheet(const ENTITY_LIST& edges, BODY*& sheet) {
    sheet = nullptr;
    return Guarded([&] {
        if (edges.count() == 0)
            Fail(KERN_EMPTY_LIST, "no edges to make a blend sheet of");
        ENTITY* root = nullptr;
        std::vector<Job> jobs = MarkedBlendJobs(edges, root);
        const TopoDS_Shape before = Data(root).shape;
        BlendBuild built = BuildBlends(root, jobs);
        // The blend faces are those of the result that are neither a face of the body nor made from one.
        TopTools_IndexedMapOfShape old, kept;
        TopExp::MapShapes(before, TopAbs_FACE, old);
        for (int i = 1; i <= old.Extent(); ++i) {
            kept.Add(old(i));
            if (built.history.IsNull())
                continue;
            for (TopTools_ListOfShape::Iterator it(built.history->Modified(old(i))); it.More(); it.Next())
                kept.Add(it.Value());
        }
        BRep_Builder builder;
        TopoDS_Shell shell;
        builder.MakeShell(shell);
        int count = 0;
        TopTools_IndexedMapOfShape result;
        TopExp::MapShapes(built.shape, TopAbs_FACE, result);
        for (int i = 1; i <= result.Extent(); ++i)
            if (!kept.Contains(result(i))) {
                builder.Add(shell, result(i));
                ++count;
            }
        if (count == 0)
            Fail(KERN_SHEET_FAILED, "the blends made no face", root);
        const SPAtransf placement = BodyTransf(root);
        BODY* made = NewBody(shell);
        if (!placement.identity())
            SetPlacement(made, &placement);
        sheet = made;
    });
}

outcome api_blend_edges(const ENTITY_LIST& edges, double radius) {
    return Guarded([&] {
        CheckEdges(edges);
        CheckBlendLength(radius, "a round's radius must be above 0");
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
        CheckBlendLength(left_range, "a chamfer's range must be above 0");
        if (right_range < 0)
            right_range = left_range;
        CheckBlendLength(right_range, "a chamfer's range must be above 0");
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
            CheckBlendLength(d, "a chamfer's range must be above 0");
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
        if (!BlendNormalAt(faces[0], e, t, n1) || !BlendNormalAt(faces[1], e, t, n2) ||
            n1.Angle(n2) < kSmoothAngle)
            return;
        gp_Vec tangent = BlendTangentInFace(faces[0], e, t);
        double side = n1.Crossed(n2).Dot(tangent);
        answer = side > 0 ? 1 : 2;
    });
    return o.ok() ? answer : 0;
}
