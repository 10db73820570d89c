// Wires through points, covers of planar wires, reversal of faces and bodies, and the straight sweep of a
// face along a vector with a draft angle.
#include "Kernel/SweepPrivate.h"

#include <BRepAdaptor_Surface.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepOffsetAPI_MakeOffset.hxx>
#include <BRepOffsetAPI_ThruSections.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepTools.hxx>
#include <BRepTools_ReShape.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>

#include <cmath>

namespace {

void CheckFace(const ENTITY* face) {
    CheckEntity(face);
    if (!is_FACE(face))
        Fail(KERN_WRONG_TYPE, "a face was expected", const_cast<ENTITY*>(face));
}

// The plane of a face, or false when its surface is not a plane.
bool FacePlane(const TopoDS_Face& face, gp_Pln& plane) {
    BRepAdaptor_Surface surface(face, Standard_False);
    if (surface.GetType() != GeomAbs_Plane)
        return false;
    plane = surface.Plane();
    return true;
}

// The face's normal as the face is oriented in its body.
gp_Dir FaceNormal(const TopoDS_Face& face, const gp_Pln& plane) {
    gp_Dir n = plane.Axis().Direction();
    if (!plane.Direct())
        n.Reverse();
    if (face.Orientation() == TopAbs_REVERSED)
        n.Reverse();
    return n;
}

// The face's outline moved out in its plane by `distance` (in when negative) and then along `path`.
TopoDS_Wire OffsetOutline(const TopoDS_Face& face, double distance, const gp_Vec& path) {
    BRepOffsetAPI_MakeOffset offset(TopoDS::Face(face.Oriented(TopAbs_FORWARD)), GeomAbs_Intersection);
    offset.Perform(distance);
    if (!offset.IsDone())
        Fail(KERN_SWEEP_FAILED, "the outline cannot be drafted so far");
    TopExp_Explorer wires(offset.Shape(), TopAbs_WIRE);
    if (!wires.More())
        Fail(KERN_SWEEP_FAILED, "the drafted outline vanishes");
    TopoDS_Wire wire = TopoDS::Wire(wires.Current());
    wires.Next();
    if (wires.More())
        Fail(KERN_SWEEP_FAILED, "the drafted outline falls apart");
    gp_Trsf move;
    move.SetTranslation(path);
    return TopoDS::Wire(BRepBuilderAPI_Transform(wire, move, Standard_True).Shape());
}

} // namespace

TopoDS_Shape FacePrism(const TopoDS_Face& f, const gp_Vec& v, double draft_angle, ENTITY* named) {
    if (std::fabs(draft_angle) <= 1e-12) {
        // The face itself stays as the base of the prism and keeps its handle.
        BRepPrimAPI_MakePrism prism(f, v, Standard_False);
        if (!prism.IsDone())
            Fail(KERN_SWEEP_FAILED, nullptr, named);
        return prism.Shape();
    }
    gp_Pln plane;
    if (!FacePlane(f, plane))
        Fail(KERN_NOT_AVAILABLE, "only a planar face is swept with a draft", named);
    TopExp_Explorer wires(f, TopAbs_WIRE);
    wires.Next();
    if (wires.More())
        Fail(KERN_NOT_AVAILABLE, "a face with holes is not swept with a draft", named);
    // A positive draft widens the outline along the face's normal and narrows it against it.
    double along = v.Dot(gp_Vec(FaceNormal(f, plane)));
    double distance = (along >= 0 ? 1 : -1) * v.Magnitude() * std::tan(draft_angle);
    BRepOffsetAPI_ThruSections loft(Standard_True, Standard_True);
    loft.AddWire(BRepTools::OuterWire(f));
    loft.AddWire(OffsetOutline(f, distance, v));
    loft.Build();
    if (!loft.IsDone())
        Fail(KERN_SWEEP_FAILED, nullptr, named);
    return loft.Shape();
}

outcome api_make_wire(BODY* in_body, int count, const SPAposition points[], BODY*& body) {
    return Guarded([&] {
        if (in_body)
            Fail(KERN_NOT_AVAILABLE, "wires are only made as new bodies", in_body);
        if (count < 1 || !points)
            Fail(KERN_EMPTY_LIST, "a wire needs a point");
        for (int i = 0; i < count; ++i)
            CheckFinite(points[i], "point");
        if (count == 1) {
            // A wire of one point: its vertex and one degenerate edge there, without a curve, so that the
            // point has a coedge to stand as a section of a loft.
            BRep_Builder builder;
            const TopoDS_Vertex vertex = BRepBuilderAPI_MakeVertex(Pnt(points[0])).Vertex();
            TopoDS_Edge point;
            builder.MakeEdge(point);
            builder.Add(point, vertex.Oriented(TopAbs_FORWARD));
            builder.Add(point, vertex.Oriented(TopAbs_REVERSED));
            builder.Degenerated(point, Standard_True);
            TopoDS_Wire acorn;
            builder.MakeWire(acorn);
            builder.Add(acorn, point);
            body = NewBody(acorn);
            return;
        }
        // A last point on the first closes the wire through the first vertex itself.
        bool closed = count > 3 && (points[count - 1] - points[0]).len() <= SPAresabs;
        BRepBuilderAPI_MakePolygon polygon;
        for (int i = 0; i < (closed ? count - 1 : count); ++i)
            polygon.Add(Pnt(points[i]));
        if (closed)
            polygon.Close();
        if (!polygon.IsDone())
            Fail(KERN_ZERO_VECTOR, "the points coincide");
        body = NewBody(polygon.Wire());
    });
}

outcome api_cover_wires(BODY* body, const surface*, ENTITY_LIST& faces) {
    return Guarded([&] {
        CheckBody(body);
        const TopoDS_Shape& shape = Data(body).shape;
        if (TopExp_Explorer(shape, TopAbs_FACE).More())
            Fail(KERN_WRONG_TYPE, "only a wire body is covered", body);
        BRep_Builder builder;
        TopoDS_Compound sheet;
        builder.MakeCompound(sheet);
        int covered = 0;
        for (TopExp_Explorer ex(shape, TopAbs_WIRE); ex.More(); ex.Next(), ++covered) {
            const TopoDS_Wire& wire = TopoDS::Wire(ex.Current());
            if (!BRep_Tool::IsClosed(wire))
                Fail(KERN_COVER_FAILED, "the wire is open", body);
            BRepBuilderAPI_MakeFace face(wire, Standard_True);
            if (!face.IsDone())
                Fail(KERN_COVER_FAILED, "the wire does not lie in a plane", body);
            builder.Add(sheet, face.Face());
        }
        if (covered == 0)
            Fail(KERN_WRONG_TYPE, "the body has no wire", body);
        // The faces are made of the wire's own edges, so its edges and vertices keep their handles.
        Commit(body, sheet, nullptr);
        for (TopExp_Explorer ex(sheet, TopAbs_FACE); ex.More(); ex.Next())
            faces.add(HandleOf(body, ex.Current(), kFace));
    });
}

SPAunit_vector planar_face_normal(const FACE* face) {
    if (!face || face->is_dead() || !is_FACE(face))
        return SPAunit_vector(0, 0, 1);
    const TopoDS_Face& f = TopoDS::Face(Data(face).shape);
    gp_Pln plane;
    if (!FacePlane(f, plane))
        return SPAunit_vector(0, 0, 1);
    gp_Dir n = FaceNormal(f, plane);
    return SPAunit_vector(n.X(), n.Y(), n.Z());
}

outcome api_reverse_face(FACE* face) {
    return Guarded([&] {
        CheckFace(face);
        ENTITY* root = RootOf(face);
        // The engine will not put a face in place of itself, so a twin of it over the same wires takes its
        // place turned round; the history hands the face's handle on to the twin.
        const TopoDS_Shape& old = Data(face).shape;
        TopoDS_Shape forward = old.Oriented(TopAbs_FORWARD);
        TopoDS_Shape twin = forward.EmptyCopied();
        BRep_Builder builder;
        for (TopoDS_Iterator it(forward, Standard_False); it.More(); it.Next())
            builder.Add(twin, it.Value());
        twin.Orientation(old.Orientation());
        BRepTools_ReShape reshape;
        reshape.Replace(old, twin.Reversed());
        TopoDS_Shape result = reshape.Apply(Data(root).shape);
        Commit(root, result, reshape.History());
    });
}

outcome api_reverse_body(BODY* body) {
    return Guarded([&] {
        CheckBody(body);
        Commit(body, Data(body).shape.Reversed(), nullptr);
    });
}

outcome api_sw_face_vec(FACE* face, int, const SPAvector& path, double draft_angle, int) {
    return Guarded([&] {
        CheckFace(face);
        CheckFinite(path, "sweep vector");
        if (path.len() <= SPAresabs)
            Fail(KERN_ZERO_VECTOR, "the sweep vector is zero");
        if (!std::isfinite(draft_angle) || std::fabs(draft_angle) >= M_PI / 2)
            Fail(KERN_BAD_SIZE, "draft angle");
        ENTITY* root = RootOf(face);
        if (root == face)
            Fail(KERN_WRONG_TYPE, "only a face of a body is swept", face);
        // A face of a solid grows the solid out, or cuts into it.
        if (SweepFaceOfSolid(face, gp_Vec(path.x(), path.y(), path.z()), draft_angle))
            return;
        // The swept solid takes the body's place, which is right only when the face is all the body holds.
        TopExp_Explorer faces(Data(root).shape, TopAbs_FACE);
        faces.Next();
        if (faces.More())
            Fail(KERN_NOT_AVAILABLE, "only the face of a one-face sheet or of a solid is swept", face);
        const TopoDS_Face& f = TopoDS::Face(Data(face).shape);
        const TopoDS_Shape swept = FacePrism(f, gp_Vec(path.x(), path.y(), path.z()), draft_angle, face);
        Commit(root, swept, nullptr);
    });
}
