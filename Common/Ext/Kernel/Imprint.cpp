// Imprints of bodies on each other, wires projected onto bodies, curves projected onto surfaces and the
// self-crossing check of wires. Imprints split faces with the engine's splitter, whose history re-points
// the handles: a split face keeps its handle on one piece and the other pieces copy its attributes.
#include "Kernel/Imprint.h"

#include "Kernel/CurveOps.h"
#include "Kernel/KernelPrivate.h"
#include "Kernel/LocalOps.h"
#include "Kernel/LocalOpsPrivate.h"
#include "Kernel/SplitterRun.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAlgoAPI_Section.hxx>
#include <BRepAlgoAPI_Splitter.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepIntCurveSurface_Inter.hxx>
#include <BRepProj_Projection.hxx>
#include <BRep_Tool.hxx>
#include <GProp_PGProps.hxx>
#include <GProp_PrincipalProps.hxx>
#include <GeomAPI_Interpolate.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <GeomConvert.hxx>
#include <GeomProjLib.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <IntRes2d_IntersectionPoint.hxx>
#include <IntRes2d_SequenceOfIntersectionPoint.hxx>
#include <ShapeAnalysis_Wire.hxx>
#include <ShapeExtend_WireData.hxx>
#include <ShapeFix_Edge.hxx>
#include <TColStd_HArray1OfReal.hxx>
#include <TColStd_SequenceOfReal.hxx>
#include <TColgp_HArray1OfPnt.hxx>
#include <TColgp_SequenceOfPnt.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp_Lin.hxx>
#include <gp_Pln.hxx>

namespace {

// The curves along which `tool` meets `body`, in the body's own space: the tool's own edges for a wire,
// the section of the two for a tool with faces.
TopoDS_Shape ImprintEdges(BODY* body, BODY* tool) {
    const TopoDS_Shape toolShape = PlacedShape(tool).Moved(TopLoc_Location(ModelToBody(body)));
    if (!HasFaces(toolShape))
        return toolShape;
    BRepAlgoAPI_Section section(Data(body).shape, toolShape, Standard_False);
    section.SetRunParallel(Standard_False);
    section.Build();
    if (section.HasErrors() || !section.IsDone())
        Fail(KERN_BOOLEAN_FAILED, "the tool does not cut the body", tool);
    return section.Shape();
}

// A body's shape split along the edges (in its own space), ready to commit; empty when no edge meets it.
struct Split {
    TopoDS_Shape shape;
    Handle(BRepTools_History) history;
};

Split SplitAlong(BODY* body, const TopoDS_Shape& edges) {
    Split out;
    if (!TopExp_Explorer(edges, TopAbs_EDGE).More())
        return out;
    BRepAlgoAPI_Splitter split;
    TopTools_ListOfShape tools;
    for (TopExp_Explorer e(edges, TopAbs_EDGE); e.More(); e.Next())
        tools.Append(e.Current());
    RunSplitter(split, Data(body).shape, tools, body);
    // The splitter hands back the tool's edges that lie on no face as well; they are not imprinted.
    TopoDS_Compound kept;
    BRep_Builder builder;
    builder.MakeCompound(kept);
    bool any = false;
    for (TopAbs_ShapeEnum level : {TopAbs_SOLID, TopAbs_SHELL, TopAbs_FACE}) {
        for (TopExp_Explorer part(split.Shape(), level, level == TopAbs_FACE ? TopAbs_SHELL : TopAbs_SHAPE);
             part.More(); part.Next(), any = true)
            builder.Add(kept, part.Current());
        if (any)
            break;
    }
    if (!any)
        Fail(KERN_FAILED, "nothing of the body was left by the imprint", body);
    out.shape = kept;
    out.history = split.History();
    return out;
}

void CommitSplit(BODY* body, const Split& split) {
    if (!split.shape.IsNull())
        Commit(body, split.shape, split.history);
}

// Where the projection at `point` came from, when that lies on the wire within `reach` behind the point
// along the direction: its distance behind in `behind` and the wire's direction there in `tangent`.
bool SourceWithinReach(const TopoDS_Shape& wire, const gp_Pnt& point, const gp_Dir& direction, double reach,
                       double tolerance, double& behind, gp_Vec& tangent) {
    const gp_Pnt back = point.Translated(-gp_Vec(direction) * (reach + tolerance));
    BRepExtrema_DistShapeShape distance(BRepBuilderAPI_MakeEdge(point, back).Edge(), wire);
    if (!distance.IsDone() || distance.NbSolution() == 0 || distance.Value() > tolerance)
        return false;
    behind = distance.PointOnShape1(1).Distance(point);
    tangent = gp_Vec();
    if (distance.SupportTypeShape2(1) == BRepExtrema_IsOnEdge) {
        const TopoDS_Edge source = TopoDS::Edge(distance.SupportOnShape2(1));
        double t = 0;
        distance.ParOnEdgeS2(1, t);
        gp_Pnt at;
        BRepAdaptor_Curve(source).D1(t, at, tangent);
        if (source.Orientation() == TopAbs_REVERSED)
            tangent.Reverse();
    }
    return true;
}

// True when no face that the ray from `start` along the direction meets lies nearer than `distance` (such
// a face hides the projection there).
bool FirstHitAt(const TopoDS_Shape& faces, const gp_Pnt& start, const gp_Dir& direction, double distance,
                double tolerance) {
    BRepIntCurveSurface_Inter hits;
    for (hits.Init(faces, gp_Lin(start, direction), tolerance); hits.More(); hits.Next())
        if (hits.W() > -tolerance && hits.W() < distance - tolerance)
            return false;
    return true;
}

// The foot on the surface of each of `count` points spread along the curve by parameter.
std::vector<gp_Pnt> FeetOnSurface(const Handle(Geom_Curve) & piece, const Handle(Geom_Surface) & onto,
                                  int count) {
    std::vector<gp_Pnt> feet;
    GeomAPI_ProjectPointOnSurf foot;
    const double a = piece->FirstParameter(), b = piece->LastParameter();
    for (int i = 0; i < count; ++i) {
        foot.Init(piece->Value(a + (b - a) * i / (count - 1)), onto);
        if (foot.NbPoints() > 0)
            feet.push_back(foot.NearestPoint());
    }
    return feet;
}

constexpr int kFootSamples = 50;

bool FollowsFeet(const Handle(Geom_Curve) & piece, const Handle(Geom_Surface) & onto,
                 const Handle(Geom_BSplineCurve) & projected) {
    const std::vector<gp_Pnt> feet = FeetOnSurface(piece, onto, kFootSamples);
    if (feet.size() < 2)
        return false;
    const double tolerance = 1e-6 * std::max(1.0, BoxSize(BRepBuilderAPI_MakeEdge(piece).Edge()));
    GeomAPI_ProjectPointOnCurve near;
    for (const gp_Pnt& p : feet) {
        near.Init(p, projected);
        if (near.NbPoints() == 0 || near.LowerDistance() > tolerance)
            return false;
    }
    return projected->StartPoint().Distance(feet.front()) <= tolerance &&
           projected->EndPoint().Distance(feet.back()) <= tolerance;
}

// The B-spline through the feet of the curve's samples on the surface at the curve's own parameters, leaving
// and reaching the surface along the curve's end directions laid into its tangent planes.
Handle(Geom_BSplineCurve)
    FitThroughFeet(const Handle(Geom_Curve) & piece, const Handle(Geom_Surface) & onto) {
    constexpr int kFitSamples = 201;
    const double a = piece->FirstParameter(), b = piece->LastParameter();
    Handle(TColgp_HArray1OfPnt) feet = new TColgp_HArray1OfPnt(1, kFitSamples);
    Handle(TColStd_HArray1OfReal) params = new TColStd_HArray1OfReal(1, kFitSamples);
    gp_Vec ends[2];
    GeomAPI_ProjectPointOnSurf foot;
    for (int i = 0; i < kFitSamples; ++i) {
        const double t = a + (b - a) * i / (kFitSamples - 1);
        gp_Pnt p;
        gp_Vec d;
        piece->D1(t, p, d);
        foot.Init(p, onto);
        if (foot.NbPoints() == 0)
            return nullptr;
        feet->SetValue(i + 1, foot.NearestPoint());
        params->SetValue(i + 1, t);
        if (i == 0 || i == kFitSamples - 1) {
            double u = 0, v = 0;
            foot.LowerDistanceParameters(u, v);
            gp_Pnt on;
            gp_Vec du, dv;
            onto->D1(u, v, on, du, dv);
            const gp_Vec normal = du.Crossed(dv);
            if (normal.Magnitude() > 1e-12)
                d -= normal.Normalized() * d.Dot(normal.Normalized());
            ends[i == 0 ? 0 : 1] = d;
        }
    }
    GeomAPI_Interpolate fit(feet, params, Standard_False, 1e-9);
    if (ends[0].Magnitude() > 1e-12 && ends[1].Magnitude() > 1e-12)
        fit.Load(ends[0], ends[1]);
    fit.Perform();
    return fit.IsDone() ? fit.Curve() : nullptr;
}

} // namespace

outcome api_imprint(BODY* body, BODY* tool, void*) {
    return Guarded([&] {
        CheckBody(body);
        CheckBody(tool);
        if (body == tool)
            Fail(KERN_WRONG_TYPE, "a body cannot be imprinted on itself", tool);
        // Both bodies are split before either is committed, so that a failure leaves both as they were.
        Split onBody, onTool;
        if (HasFaces(Data(body).shape))
            onBody = SplitAlong(body, ImprintEdges(body, tool));
        if (HasFaces(Data(tool).shape))
            onTool = SplitAlong(tool, ImprintEdges(tool, body));
        CommitSplit(body, onBody);
        CommitSplit(tool, onTool);
    });
}

outcome api_project_wire(BODY* wire, BODY* body, const SPAunit_vector& direction, double distance) {
    return Guarded([&] {
        CheckBody(wire);
        CheckBody(body);
        CheckFinite(direction, "direction");
        if (direction.len() < 0.5)
            Fail(KERN_ZERO_VECTOR, "the projection has no direction");
        if (!std::isfinite(distance) || distance < 0)
            Fail(KERN_BAD_SIZE, "the reach of a projection must be a length");
        const TopoDS_Shape target = PlacedShape(body);
        if (!HasFaces(target))
            Fail(KERN_WRONG_TYPE, "the body has no face", body);
        const TopoDS_Shape source = PlacedShape(wire);
        if (!TopExp_Explorer(source, TopAbs_EDGE).More())
            Fail(KERN_EMPTY_BODY, "the wire has no edge", wire);
        const gp_Dir along(direction.x(), direction.y(), direction.z());
        // The engine's projection lays the wire's cylinder through the whole body, both ways along the
        // direction; only what lies ahead of the wire within the reach and meets no nearer face is kept.
        BRepProj_Projection projection(source, target, along);
        if (!projection.IsDone())
            Fail(KERN_FAILED, "nothing of the wire falls on the body within the reach", wire);
        const double tolerance = std::max(1e-4, 1e-6 * BoxSize(target));
        const gp_Trsf toBody = ModelToBody(body);
        TopoDS_Compound kept;
        BRep_Builder builder;
        builder.MakeCompound(kept);
        bool any = false;
        for (TopExp_Explorer e(projection.Shape(), TopAbs_EDGE); e.More(); e.Next()) {
            const TopoDS_Edge& edge = TopoDS::Edge(e.Current());
            if (BRep_Tool::Degenerated(edge))
                continue;
            BRepAdaptor_Curve c(edge);
            const gp_Pnt middle = c.Value(0.5 * (c.FirstParameter() + c.LastParameter()));
            double behind = 0;
            gp_Vec sourceTangent;
            if (!SourceWithinReach(source, middle, along, distance, tolerance, behind, sourceTangent))
                continue;
            if (!FirstHitAt(target, middle.Translated(-gp_Vec(along) * behind), along, behind, tolerance))
                continue;
            gp_Pnt at;
            gp_Vec projectedTangent;
            c.D1(0.5 * (c.FirstParameter() + c.LastParameter()), at, projectedTangent);
            // The engine's projections run either way along their curves, and a body's edges run along
            // their curves: a projection that runs against the wire is rebuilt on its curve reversed.
            TopoDS_Edge runs = edge;
            const gp_Vec across(along);
            if ((sourceTangent - across * sourceTangent.Dot(across))
                    .Dot(projectedTangent - across * projectedTangent.Dot(across)) < 0) {
                double first = 0, last = 0;
                Handle(Geom_Curve) curve = EdgeCurve(edge, first, last);
                if (!curve.IsNull()) {
                    Handle(Geom_Curve) back = curve->Reversed();
                    runs = BRepBuilderAPI_MakeEdge(back, curve->ReversedParameter(last),
                                                   curve->ReversedParameter(first))
                               .Edge();
                }
            }
            builder.Add(kept, BRepBuilderAPI_Transform(runs, toBody, Standard_True).Shape());
            any = true;
        }
        if (!any)
            Fail(KERN_FAILED, "nothing of the wire falls on the body within the reach", wire);
        CommitSplit(body, SplitAlong(body, kept));
    });
}

outcome api_project_curve_to_surface(const curve& in_curve, const SPAinterval& range,
                                     const surface& in_surface, curve*& projected) {
    projected = nullptr;
    return Guarded([&] {
        const ENTITY* face = in_surface.face();
        if (!face)
            Fail(KERN_NO_GEOMETRY, "the surface belongs to no face");
        Handle(Geom_Surface) onto = FaceSurface(face);
        const CurveGeom& g = in_curve.geom();
        double first = in_curve.param_start(), last = in_curve.param_end();
        Handle(Geom_Curve) base = g.own ? g.curve : EdgeCurve(g.source, first, last);
        if (onto.IsNull() || base.IsNull())
            Fail(KERN_NO_GEOMETRY, "the curve or the surface has no geometry");
        if (!range.empty()) {
            first = std::max(first, range.start_pt());
            last = std::min(last, range.end_pt());
        }
        if (!(last > first))
            Fail(KERN_BAD_SIZE, "the parameter range holds nothing of the curve");
        Handle(Geom_Curve) piece =
            new Geom_TrimmedCurve(Handle(Geom_Curve)::DownCast(base->Copy()), first, last);
        Handle(Geom_BSplineCurve) spline;
        Handle(Geom_Curve) result = GeomProjLib::Project(piece, onto);
        if (!result.IsNull())
            spline = GeomConvert::CurveToBSplineCurve(result);
        // The engine's projection may follow another branch of a curved surface or run only part of the
        // way: it is kept only when it passes through the feet of the curve's samples on the surface.
        if (spline.IsNull() || !FollowsFeet(piece, onto, spline))
            spline = FitThroughFeet(piece, onto);
        if (spline.IsNull())
            Fail(KERN_FAILED, "the curve cannot be projected onto the surface");
        auto geom = std::make_shared<CurveGeom>();
        geom->own = true;
        geom->curve = spline;
        geom->ownAdaptor.Load(spline);
        geom->first = geom->ownAdaptor.FirstParameter();
        geom->last = geom->ownAdaptor.LastParameter();
        projected = new intcurve(geom);
    });
}

outcome api_check_wire_self_inters(BODY* wire) {
    return Guarded([&] {
        CheckBody(wire);
        const TopoDS_Shape shape = PlacedShape(wire);
        std::vector<TopoDS_Edge> edges;
        GProp_PGProps spread;
        for (TopExp_Explorer e(shape, TopAbs_EDGE); e.More(); e.Next()) {
            const TopoDS_Edge& edge = TopoDS::Edge(e.Current());
            edges.push_back(edge);
            BRepAdaptor_Curve c(edge);
            for (int i = 0; i <= 32; ++i)
                spread.AddPoint(
                    c.Value(c.FirstParameter() + (c.LastParameter() - c.FirstParameter()) * i / 32));
        }
        if (edges.empty())
            Fail(KERN_EMPTY_BODY, "the wire has no edge", wire);
        // The engine checks crossings in a face's parameters: the wire is laid on the plane it spreads
        // least across, and each crossing found there must also be one in space.
        double ixx = 0, iyy = 0, izz = 0;
        GProp_PrincipalProps axes = GProp_PGProps(spread).PrincipalProperties();
        axes.Moments(ixx, iyy, izz);
        gp_Vec normal = axes.ThirdAxisOfInertia();
        if (ixx >= iyy && ixx >= izz)
            normal = axes.FirstAxisOfInertia();
        else if (iyy >= izz)
            normal = axes.SecondAxisOfInertia();
        const TopoDS_Face plane =
            BRepBuilderAPI_MakeFace(gp_Pln(spread.CentreOfMass(), gp_Dir(normal))).Face();
        // Copies of the edges carry the plane's curves, so that the wire itself is left as it was.
        Handle(ShapeExtend_WireData) data = new ShapeExtend_WireData;
        std::vector<Handle(Geom_Curve)> curves;
        ShapeFix_Edge pcurves;
        for (const TopoDS_Edge& edge : edges) {
            double first = 0, last = 0;
            Handle(Geom_Curve) c = EdgeCurve(edge, first, last);
            if (c.IsNull())
                Fail(KERN_NO_GEOMETRY, "an edge of the wire has no curve", wire);
            TopoDS_Edge copy = BRepBuilderAPI_MakeEdge(c, first, last).Edge();
            pcurves.FixAddPCurve(copy, plane, Standard_False, SPAresabs);
            data->Add(copy);
            curves.push_back(c);
        }
        const double gap = std::max(10 * SPAresabs, 1e-5 * BoxSize(shape));
        const int n = data->NbEdges();
        ShapeAnalysis_Wire check(data, plane, gap);
        auto crossesInSpace = [&](int i, int j, const IntRes2d_SequenceOfIntersectionPoint& points) {
            for (int k = 1; k <= points.Length(); ++k) {
                const gp_Pnt a = curves[size_t(i - 1)]->Value(points(k).ParamOnFirst());
                const gp_Pnt b = curves[size_t(j - 1)]->Value(points(k).ParamOnSecond());
                if (a.Distance(b) > gap)
                    continue;
                // Neighbours meet at their shared end; that is no crossing.
                if (i != j) {
                    const TopoDS_Edge& ei = data->Edge(i);
                    const TopoDS_Edge& ej = data->Edge(j);
                    bool atEnd = false;
                    for (const gp_Pnt& end :
                         {BRep_Tool::Pnt(TopExp::FirstVertex(ei)), BRep_Tool::Pnt(TopExp::LastVertex(ei))})
                        for (const gp_Pnt& other : {BRep_Tool::Pnt(TopExp::FirstVertex(ej)),
                                                    BRep_Tool::Pnt(TopExp::LastVertex(ej))})
                            if (end.Distance(other) <= gap && end.Distance(a) <= 10 * gap)
                                atEnd = true;
                    if (atEnd)
                        continue;
                }
                return true;
            }
            return false;
        };
        for (int i = 1; i <= n; ++i) {
            IntRes2d_SequenceOfIntersectionPoint points2d;
            TColgp_SequenceOfPnt points3d;
            if (check.CheckSelfIntersectingEdge(i, points2d, points3d) && crossesInSpace(i, i, points2d))
                Fail(KERN_WIRE_SELF_INTERSECTS, "an edge of the wire crosses itself", wire);
            for (int j = i + 1; j <= n; ++j) {
                IntRes2d_SequenceOfIntersectionPoint pairs2d;
                TColgp_SequenceOfPnt pairs3d;
                TColStd_SequenceOfReal errors;
                if (check.CheckIntersectingEdges(i, j, pairs2d, pairs3d, errors) &&
                    crossesInSpace(i, j, pairs2d))
                    Fail(KERN_WIRE_SELF_INTERSECTS, "two edges of the wire cross", wire);
            }
        }
    });
}
