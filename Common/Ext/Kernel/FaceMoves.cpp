// Tweaks and moves of faces: the chosen faces take new surfaces (another face's, or their own moved) and
// every edge and vertex that bounds one of them is recut where the surfaces now meet. The engine rebuilds
// the body through a modification as its own draft does, so that faces and edges keep their handles.
#include "Kernel/LocalOps.h"

#include "Kernel/LocalOpsPrivate.h"

#include <BRepBuilderAPI_ModifyShape.hxx>
#include <BRepLib.hxx>
#include <BRepTools.hxx>
#include <BRepTools_Modification.hxx>
#include <BRep_Tool.hxx>
#include <Geom2d_Curve.hxx>
#include <GeomAPI_IntCS.hxx>
#include <GeomAPI_IntSS.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <GeomLProp_SLProps.hxx>
#include <GeomProjLib.hxx>
#include <Geom_Plane.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <ShapeBuild_ReShape.hxx>
#include <ShapeFix_Shape.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Vertex.hxx>

#include <cmath>
#include <limits>

namespace {

using SurfaceMap = FaceSurfaceMap;
using CurveMap = NCollection_DataMap<TopoDS_Shape, Handle(Geom_Curve), TopTools_ShapeMapHasher>;
using PointMap = NCollection_DataMap<TopoDS_Shape, gp_Pnt, TopTools_ShapeMapHasher>;

// The surface of a face with its location applied.
Handle(Geom_Surface) LocatedSurface(const TopoDS_Face& face) {
    return BRep_Tool::Surface(face);
}

// The face's outward normal (as the face is oriented) at the point of it nearest `near`; false when the
// surface has no normal there.
bool OutwardNormal(const TopoDS_Face& face, const gp_Pnt& near, gp_Dir& normal, gp_Pnt* foot = nullptr) {
    Handle(Geom_Surface) s = LocatedSurface(face);
    GeomAPI_ProjectPointOnSurf project(near, s);
    if (!project.IsDone() || project.NbPoints() == 0)
        return false;
    double u, v;
    project.LowerDistanceParameters(u, v);
    GeomLProp_SLProps props(s, u, v, 1, Precision::Confusion());
    if (!props.IsNormalDefined())
        return false;
    normal = props.Normal();
    if (face.Orientation() == TopAbs_REVERSED)
        normal.Reverse();
    if (foot)
        *foot = props.Value();
    return true;
}

// A point inside the face's parameter box, on its surface.
gp_Pnt MiddleOf(const TopoDS_Face& face) {
    double u0, u1, v0, v1;
    BRepTools::UVBounds(face, u0, u1, v0, v1);
    return LocatedSurface(face)->Value(0.5 * (u0 + u1), 0.5 * (v0 + v1));
}

// The recutting of a body whose chosen faces take new surfaces (in the body's space, each already facing
// as its face is oriented). A move gives the transform too, so that what only moved faces bound moves
// with them exactly.
class FaceSurfaceSwap : public BRepTools_Modification {
public:
    FaceSurfaceSwap(const TopoDS_Shape& body, const SurfaceMap& surfaces, const gp_Trsf* move, ENTITY* named)
        : surfaces_(surfaces), moved_(move != nullptr), named_(named) {
        if (move)
            move_ = *move;
        TopExp::MapShapesAndUniqueAncestors(body, TopAbs_EDGE, TopAbs_FACE, edgeFaces_);
        TopExp::MapShapesAndUniqueAncestors(body, TopAbs_VERTEX, TopAbs_FACE, vertexFaces_);
        TopExp::MapShapesAndUniqueAncestors(body, TopAbs_VERTEX, TopAbs_EDGE, vertexEdges_);
        for (int i = 1; i <= edgeFaces_.Extent(); ++i)
            RecutEdge(TopoDS::Edge(edgeFaces_.FindKey(i)), edgeFaces_(i));
        for (int i = 1; i <= vertexFaces_.Extent(); ++i)
            RecutVertex(TopoDS::Vertex(vertexFaces_.FindKey(i)), vertexFaces_(i));
    }

    Standard_Boolean NewSurface(const TopoDS_Face& F, Handle(Geom_Surface) & S, TopLoc_Location& L,
                                Standard_Real& Tol, Standard_Boolean& RevWires,
                                Standard_Boolean& RevFace) override {
        return MappedSurface(surfaces_, F, S, L, Tol, RevWires, RevFace);
    }

    Standard_Boolean NewCurve(const TopoDS_Edge& E, Handle(Geom_Curve) & C, TopLoc_Location& L,
                              Standard_Real& Tol) override {
        if (!curves_.IsBound(E))
            return Standard_False;
        C = curves_(E);
        L = TopLoc_Location();
        Tol = BRep_Tool::Tolerance(E);
        return Standard_True;
    }

    Standard_Boolean NewPoint(const TopoDS_Vertex& V, gp_Pnt& P, Standard_Real& Tol) override {
        if (!points_.IsBound(V))
            return Standard_False;
        P = points_(V);
        Tol = BRep_Tool::Tolerance(V);
        return Standard_True;
    }

    Standard_Boolean NewCurve2d(const TopoDS_Edge& E, const TopoDS_Face& F, const TopoDS_Edge&,
                                const TopoDS_Face&, Handle(Geom2d_Curve) & C, Standard_Real& Tol) override {
        const bool faceChanged = surfaces_.IsBound(F);
        if (BRep_Tool::Degenerated(E) || (!faceChanged && !curves_.IsBound(E)))
            return Standard_False;
        // A moved face keeps its parameters: its curves on it stay as they were.
        if (faceChanged && moved_ && AllFacesChanged(edgeFaces_.FindFromKey(E))) {
            double first, last;
            C = BRep_Tool::CurveOnSurface(E, F, first, last);
            Tol = BRep_Tool::Tolerance(E);
            return !C.IsNull();
        }
        const Handle(Geom_Surface) s = faceChanged ? surfaces_(F) : LocatedSurface(F);
        double first, last;
        const Handle(Geom_Curve) c = CurveOf(E, first, last);
        TopoDS_Vertex v0, v1;
        TopExp::Vertices(E, v0, v1);
        Range(E, c, v0, v1, first, last);
        C = GeomProjLib::Curve2d(c, first, last, s, Tol);
        if (C.IsNull())
            Fail(KERN_FAILED, "a recut edge does not lie on its face", named_);
        Tol = std::max(Tol, BRep_Tool::Tolerance(E));
        return Standard_True;
    }

    Standard_Boolean NewParameter(const TopoDS_Vertex& V, const TopoDS_Edge& E, Standard_Real& P,
                                  Standard_Real& Tol) override {
        if (BRep_Tool::Degenerated(E) || (!curves_.IsBound(E) && !points_.IsBound(V)))
            return Standard_False;
        Tol = BRep_Tool::Tolerance(V);
        if (moved_ && curves_.IsBound(E) && AllFacesChanged(edgeFaces_.FindFromKey(E))) {
            P = BRep_Tool::Parameter(V, E);
            return Standard_True;
        }
        double first, last;
        const Handle(Geom_Curve) c = CurveOf(E, first, last);
        P = ParameterOn(c, PointOf(V), V.Orientation() == TopAbs_REVERSED, first, last);
        return Standard_True;
    }

    GeomAbs_Shape Continuity(const TopoDS_Edge& E, const TopoDS_Face& F1, const TopoDS_Face& F2,
                             const TopoDS_Edge&, const TopoDS_Face&, const TopoDS_Face&) override {
        if (curves_.IsBound(E))
            return GeomAbs_C0;
        return BRep_Tool::Continuity(E, F1, F2);
    }

private:
    bool AllFacesChanged(const TopTools_ListOfShape& faces) const {
        for (const TopoDS_Shape& f : faces)
            if (!surfaces_.IsBound(f))
                return false;
        return true;
    }
    bool AnyFaceChanged(const TopTools_ListOfShape& faces) const {
        for (const TopoDS_Shape& f : faces)
            if (surfaces_.IsBound(f))
                return true;
        return false;
    }
    Handle(Geom_Surface) SurfaceOf(const TopoDS_Shape& face) const {
        return surfaces_.IsBound(face) ? surfaces_(face) : LocatedSurface(TopoDS::Face(face));
    }
    gp_Pnt PointOf(const TopoDS_Vertex& v) const {
        return points_.IsBound(v) ? points_(v) : BRep_Tool::Pnt(v);
    }
    // The edge's curve as it will be, with its old range.
    Handle(Geom_Curve) CurveOf(const TopoDS_Edge& e, double& first, double& last) const {
        Handle(Geom_Curve) c = BRep_Tool::Curve(e, first, last);
        return curves_.IsBound(e) ? curves_(e) : c;
    }
    // The parameters of the edge's new ends on the curve.
    void Range(const TopoDS_Edge&, const Handle(Geom_Curve) & c, const TopoDS_Vertex& v0,
               const TopoDS_Vertex& v1, double& first, double& last) const {
        if (v0.IsNull() || v1.IsNull())
            return;
        first = ParameterOn(c, PointOf(v0), false, first, last);
        last = ParameterOn(c, PointOf(v1), true, first, last);
    }
    // The parameter of the point on the curve; on a closed curve the end of an edge that starts and ends
    // there is taken a period on.
    double ParameterOn(const Handle(Geom_Curve) & c, const gp_Pnt& p, bool isEnd, double first,
                       double) const {
        GeomAPI_ProjectPointOnCurve project(p, c);
        if (project.NbPoints() == 0)
            Fail(KERN_FAILED, "a recut vertex does not lie on its edge", named_);
        double t = project.LowerDistanceParameter();
        if (isEnd && t <= first + Precision::PConfusion()) {
            if (c->IsPeriodic())
                t += c->Period();
            else if (c->IsClosed())
                t = c->LastParameter();
        }
        return t;
    }

    void RecutEdge(const TopoDS_Edge& edge, const TopTools_ListOfShape& faces) {
        if (!AnyFaceChanged(faces) || BRep_Tool::Degenerated(edge))
            return;
        double first, last;
        Handle(Geom_Curve) old = BRep_Tool::Curve(edge, first, last);
        if (old.IsNull())
            Fail(KERN_NO_GEOMETRY, "an edge of a changed face has no curve", named_);
        if (moved_ && AllFacesChanged(faces)) {
            curves_.Bind(edge, Handle(Geom_Curve)::DownCast(old->Transformed(move_)));
            return;
        }
        if (faces.Extent() != 2)
            Fail(KERN_NOT_AVAILABLE, "an edge of a changed face does not lie between two faces", named_);
        GeomAPI_IntSS meet(SurfaceOf(faces.First()), SurfaceOf(faces.Last()), Precision::Confusion());
        if (!meet.IsDone() || meet.NbLines() == 0)
            Fail(KERN_FAILED, "a changed face no longer meets its neighbour", named_);
        // Of the lines where the two surfaces meet, the one nearest the edge as it was.
        gp_Pnt middle;
        gp_Vec along;
        old->D1(0.5 * (first + last), middle, along);
        double best = std::numeric_limits<double>::max();
        Handle(Geom_Curve) nearest;
        double at = 0;
        for (int i = 1; i <= meet.NbLines(); ++i) {
            GeomAPI_ProjectPointOnCurve project(middle, meet.Line(i));
            if (project.NbPoints() > 0 && project.LowerDistance() < best) {
                best = project.LowerDistance();
                nearest = meet.Line(i);
                at = project.LowerDistanceParameter();
            }
        }
        if (nearest.IsNull())
            Fail(KERN_FAILED, "a changed face no longer meets its neighbour", named_);
        // A trimmed circle is no longer periodic: the edge takes the whole curve and its own range.
        while (Handle(Geom_TrimmedCurve) trimmed = Handle(Geom_TrimmedCurve)::DownCast(nearest)) {
            nearest = trimmed->BasisCurve();
        }
        // The recut edge runs the way the edge ran, so that its ends keep their order along it.
        gp_Pnt p;
        gp_Vec tangent;
        nearest->D1(at, p, tangent);
        if (tangent.Dot(along) < 0)
            nearest = nearest->Reversed();
        curves_.Bind(edge, nearest);
    }

    void RecutVertex(const TopoDS_Vertex& vertex, const TopTools_ListOfShape& faces) {
        if (!AnyFaceChanged(faces))
            return;
        const gp_Pnt old = BRep_Tool::Pnt(vertex);
        if (moved_ && AllFacesChanged(faces)) {
            points_.Bind(vertex, old.Transformed(move_));
            return;
        }
        // Where a recut edge meets a face that it does not bound; failing that, the foot on a recut edge.
        const TopTools_ListOfShape& edges = vertexEdges_.FindFromKey(vertex);
        double best = std::numeric_limits<double>::max();
        gp_Pnt found;
        for (const TopoDS_Shape& e : edges) {
            if (!curves_.IsBound(e))
                continue;
            const TopTools_ListOfShape& edgeFaces = edgeFaces_.FindFromKey(e);
            for (const TopoDS_Shape& f : faces) {
                if (edgeFaces.Contains(f))
                    continue;
                GeomAPI_IntCS meet(curves_(e), SurfaceOf(f));
                if (!meet.IsDone())
                    continue;
                for (int i = 1; i <= meet.NbPoints(); ++i)
                    if (meet.Point(i).Distance(old) < best) {
                        best = meet.Point(i).Distance(old);
                        found = meet.Point(i);
                    }
            }
        }
        if (best == std::numeric_limits<double>::max())
            for (const TopoDS_Shape& e : edges) {
                if (!curves_.IsBound(e))
                    continue;
                GeomAPI_ProjectPointOnCurve project(old, curves_(e));
                if (project.NbPoints() > 0 && project.LowerDistance() < best) {
                    best = project.LowerDistance();
                    found = project.NearestPoint();
                }
            }
        if (best == std::numeric_limits<double>::max())
            return;
        points_.Bind(vertex, found);
    }

    SurfaceMap surfaces_;
    bool moved_;
    gp_Trsf move_;
    ENTITY* named_;
    TopTools_IndexedDataMapOfShapeListOfShape edgeFaces_, vertexFaces_, vertexEdges_;
    CurveMap curves_;
    PointMap points_;
};

// The distance each face moves along its outward normal when every face is planar: a plane moved any way
// is the plane moved along its normal, so the move is an offset of the faces. False when a face is not
// planar or no face leaves its plane.
bool NormalMoves(const std::vector<TopoDS_Face>& faces, const gp_Vec& move, std::vector<double>& distances) {
    bool any = false;
    for (const TopoDS_Face& face : faces) {
        const Handle(Geom_Plane) plane = Handle(Geom_Plane)::DownCast(LocatedSurface(face));
        if (plane.IsNull())
            return false;
        gp_Dir normal = plane->Axis().Direction();
        if (face.Orientation() == TopAbs_REVERSED)
            normal.Reverse();
        const double d = move.Dot(gp_Vec(normal));
        any = any || std::fabs(d) > Precision::Confusion();
        distances.push_back(d);
    }
    return any;
}

// Gives the faces their new surfaces, recuts their neighbours and commits the checked result.
void SwapSurfaces(BODY* body, const SurfaceMap& surfaces, const gp_Trsf* move, const char* what) {
    const TopoDS_Shape before = Data(body).shape;
    ModifiedShape swap(before, new FaceSurfaceSwap(before, surfaces, move, body));
    if (!swap.IsDone())
        Fail(KERN_FAILED, what, body);
    TopTools_ListOfShape args;
    args.Append(before);
    Handle(BRepTools_History) history = new BRepTools_History(args, swap);
    TopoDS_Shape result = swap.Shape();
    // Curves on closed surfaces (a cone's side) can defeat the plain fitting of parameters; the healing
    // fix then does it edge by edge.
    bool fitted = true;
    try {
        BRepLib::SameParameter(result, Precision::Confusion(), Standard_True);
    } catch (const Standard_Failure&) {
        fitted = false;
    }
    if (!fitted) {
        ShapeFix_Shape fix(result);
        fix.Perform();
        history->Merge(fix.Context()->History());
        result = fix.Shape();
    }
    BRepLib::UpdateTolerances(result, Standard_False);
    // A repair is allowed once, when the caller asked for it.
    if (get_int_option("lop_repair_self_int")) {
        try {
            CheckLocalOpResult(result, before, body, what);
        } catch (const acis_exception&) {
            ShapeFix_Shape fix(result);
            fix.Perform();
            history->Merge(fix.Context()->History());
            result = fix.Shape();
        }
    }
    CheckLocalOpResult(result, before, body, what);
    Commit(body, result, history);
}

} // namespace

outcome api_tweak_faces(int count, FACE* faces[], SURFACE* surfaces[], int reverse[], const SPAposition&,
                        const SPAposition&, void*) {
    return Guarded([&] {
        std::vector<TopoDS_Face> shapes;
        BODY* body = LocalOpFaces(count, faces, shapes);
        if (!surfaces)
            Fail(KERN_EMPTY_LIST, "no surfaces given");
        const gp_Trsf toBody = ModelToBody(body);
        SurfaceMap map;
        for (int i = 0; i < count; ++i) {
            CheckEntity(surfaces[i]);
            const ENTITY* toolFace = surfaces[i]->equation().face();
            if (!toolFace || toolFace->identity() != FACE_TYPE)
                Fail(KERN_NO_GEOMETRY, "the new surface belongs to no face", surfaces[i]);
            CheckEntity(toolFace);
            // The other face in this body's space, oriented as it lies in its own body.
            const gp_Trsf toolToBody = toBody.Multiplied(ToTrsf(BodyTransf(RootOf(toolFace))));
            const TopoDS_Face tool = TopoDS::Face(ShapeOf(toolFace).Moved(TopLoc_Location(toolToBody)));
            Handle(Geom_Surface) s = LocatedSurface(tool);
            if (s.IsNull())
                Fail(KERN_NO_GEOMETRY, "the new surface belongs to no face", surfaces[i]);
            // The face must keep facing outwards: the new surface, as its face faces, turned round when
            // asked, must face the way the face does.
            const gp_Pnt middle = MiddleOf(shapes[i]);
            gp_Dir was, will;
            gp_Pnt foot;
            if (!OutwardNormal(shapes[i], middle, was) || !OutwardNormal(tool, middle, will, &foot))
                Fail(KERN_FAILED, "the face or its new surface has no normal", faces[i]);
            const bool reversed = reverse && reverse[i];
            if (reversed)
                will.Reverse();
            if (was.Dot(will) <= 0)
                Fail(KERN_FAILED,
                     reversed ? "the new surface faces the way of the face: do not reverse it"
                              : "the new surface faces against the face: reverse it",
                     faces[i]);
            // The surface that the face, as it is oriented, sees facing `will`.
            const bool toolReversed = tool.Orientation() == TopAbs_REVERSED;
            const bool faceReversed = shapes[i].Orientation() == TopAbs_REVERSED;
            if ((toolReversed != reversed) != faceReversed)
                s = s->UReversed();
            map.Bind(shapes[i], s);
        }
        SwapSurfaces(body, map, nullptr, "the tweaked body does not check");
    });
}

outcome api_move_faces(int count, FACE* faces[], const SPAtransf& transf, const SPAposition&,
                       const SPAposition&, void*) {
    return Guarded([&] {
        std::vector<TopoDS_Face> shapes;
        BODY* body = LocalOpFaces(count, faces, shapes);
        if (!EngineCanPlace(transf))
            Fail(KERN_TRANSFORM_FAILED, "faces move only rigidly", body);
        const gp_Trsf place = ToTrsf(BodyTransf(body));
        const gp_Trsf move = place.Inverted().Multiplied(ToTrsf(transf)).Multiplied(place);
        // Moved planar faces are offsets: the engine's offset extends or trims their neighbours whatever
        // surfaces those lie on.
        std::vector<double> distances;
        if (NormalMoves(shapes, move.TranslationPart(), distances)) {
            OffsetFacesOfBody(body, shapes, distances, "the body with the moved faces does not check");
            return;
        }
        SurfaceMap map;
        for (const TopoDS_Face& f : shapes)
            map.Bind(f, Handle(Geom_Surface)::DownCast(LocatedSurface(f)->Transformed(move)));
        SwapSurfaces(body, map, &move, "the body with the moved faces does not check");
    });
}
