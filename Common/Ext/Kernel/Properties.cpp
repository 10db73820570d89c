// Measures of bodies: boxes, areas, volumes and mass properties of the placed geometry.
#include "Kernel/KernelPrivate.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepGProp.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <GProp_PrincipalProps.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <algorithm>
#include <cmath>

namespace {

SPAbox PartBox(const ENTITY* part, const SPAtransf* transf, logical tight) {
    if (!part || part->is_dead() || Data(part).shape.IsNull())
        return SPAbox();
    try {
        Bnd_Box box;
        if (tight)
            BRepBndLib::AddOptimal(Data(part).shape, box, Standard_False, Standard_False);
        else
            BRepBndLib::Add(Data(part).shape, box, Standard_False);
        if (box.IsVoid())
            return SPAbox();
        double x0, y0, z0, x1, y1, z1;
        box.Get(x0, y0, z0, x1, y1, z1);
        SPAbox out(SPAposition(x0, y0, z0), SPAposition(x1, y1, z1));
        return transf ? out * *transf : out;
    } catch (const Standard_Failure&) {
        return SPAbox();
    }
}

bool HasFreeFormEdges(const TopoDS_Shape& shape) {
    for (TopExp_Explorer e(shape, TopAbs_EDGE); e.More(); e.Next()) {
        const GeomAbs_CurveType type = BRepAdaptor_Curve(TopoDS::Edge(e.Current())).GetType();
        if (type == GeomAbs_BSplineCurve || type == GeomAbs_BezierCurve || type == GeomAbs_OtherCurve)
            return true;
    }
    return false;
}

// The placed shape, only to be measured: a move or turn is carried as a location on the body's own
// shape instead of copying all of it; a scale or mirror still makes a moved copy.
TopoDS_Shape MeasuredShape(const ENTITY* root) {
    const TRANSFORM* t = Data(root).transform.get();
    if (!t || t->transform().identity())
        return Data(root).shape;
    return BRepBuilderAPI_Transform(Data(root).shape, ToTrsf(t->transform()), Standard_False).Shape();
}

} // namespace

double VolumeOf(const TopoDS_Shape& shape) {
    GProp_GProps props;
    BRepGProp::VolumeProperties(shape, props);
    return props.Mass();
}

SPAbox get_body_box(const BODY* body, const SPAtransf* transf, logical tight) {
    return PartBox(body, transf, tight);
}

outcome api_body_mass_pr(BODY* body, const SPAposition&, const SPAunit_vector&, int selector,
                         double requested_accuracy, double& volume, SPAposition& centroid, tensor& inertia,
                         double principal_moments[3], SPAunit_vector principal_axes[3],
                         double& achieved_accuracy, double) {
    return Guarded([&] {
        CheckBody(body);
        if (selector < 0 || selector > 2)
            Fail(KERN_BAD_SIZE, "selector");
        TopoDS_Shape shape = MeasuredShape(body);
        // An empty body (a boolean that left nothing) has nothing to measure; a sheet has no volume.
        if (!TopExp_Explorer(shape, TopAbs_FACE).More()) {
            volume = 0;
            centroid = SPAposition();
            achieved_accuracy = 0;
            return;
        }
        if (!TopExp_Explorer(shape, TopAbs_SOLID).More())
            Fail(KERN_PROPS_FAILED, "the body has no solid", body);
        GProp_GProps props;
        BRepGProp::VolumeProperties(shape, props);
        // The engine's quick integration misses much of a volume bounded by free-form curves (the caps of
        // skins and lofts): those bodies are integrated to a set precision instead.
        if (HasFreeFormEdges(shape)) {
            props = GProp_GProps();
            BRepGProp::VolumeProperties(shape, props, 1e-7);
        }
        volume = props.Mass();
        achieved_accuracy = requested_accuracy > 0 ? requested_accuracy : 1e-6;
        if (selector == 2)
            return;
        gp_Pnt c = props.CentreOfMass();
        centroid = SPAposition(c.X(), c.Y(), c.Z());
        if (selector == 1)
            return;
        gp_Mat m = props.MatrixOfInertia();
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                inertia.set_element(i, j, m(i + 1, j + 1));
        GProp_PrincipalProps principal = props.PrincipalProperties();
        principal.Moments(principal_moments[0], principal_moments[1], principal_moments[2]);
        const gp_Vec axes[3] = {principal.FirstAxisOfInertia(), principal.SecondAxisOfInertia(),
                                principal.ThirdAxisOfInertia()};
        for (int i = 0; i < 3; ++i)
            principal_axes[i] = SPAunit_vector(axes[i].X(), axes[i].Y(), axes[i].Z());
    });
}

outcome api_ent_area(ENTITY* entity, double requested_accuracy, double& area, double& achieved_accuracy) {
    return Guarded([&] {
        CheckEntity(entity);
        if (!is_BODY(entity) && !is_FACE(entity))
            Fail(KERN_WRONG_TYPE, "a body or a face was expected", entity);
        ENTITY* root = RootOf(entity);
        TopoDS_Shape shape = Data(entity).shape;
        if (TRANSFORM* t = Data(root).transform.get())
            shape = BRepBuilderAPI_Transform(shape, ToTrsf(t->transform()), Standard_True).Shape();
        GProp_GProps props;
        BRepGProp::SurfaceProperties(shape, props);
        area = props.Mass();
        achieved_accuracy = requested_accuracy > 0 ? requested_accuracy : 1e-6;
    });
}

SPAbox get_face_box(const FACE* face, const SPAtransf* transf, logical tight) {
    return PartBox(face, transf, tight);
}

SPAbox get_edge_box(const EDGE* edge, const SPAtransf* transf, logical tight) {
    return PartBox(edge, transf, tight);
}

outcome api_planar_face_pr(FACE* face, double requested_accuracy, double& area, SPAposition& centroid,
                           double& first_moment, double& second_moment, SPAunit_vector& first_axis,
                           SPAunit_vector& second_axis, double& achieved_accuracy) {
    return Guarded([&] {
        CheckEntity(face);
        if (!is_FACE(face))
            Fail(KERN_WRONG_TYPE, "not a face", face);
        if (!face->geometry() || face->geometry()->equation().type() != plane_type)
            Fail(KERN_WRONG_TYPE, "the face is not planar", face);
        GProp_GProps props;
        BRepGProp::SurfaceProperties(Data(face).shape, props);
        area = props.Mass();
        const gp_Pnt c = props.CentreOfMass();
        centroid = SPAposition(c.X(), c.Y(), c.Z());
        // Of the three principal axes of a flat area, the one along the normal holds the sum of the other
        // two moments; the two that lie in the plane are the ones asked for.
        const SPAunit_vector n = planar_face_normal(face);
        const gp_Dir normal(n.x(), n.y(), n.z());
        const GProp_PrincipalProps principal = props.PrincipalProperties();
        double moments[3];
        principal.Moments(moments[0], moments[1], moments[2]);
        const gp_Vec axes[3] = {principal.FirstAxisOfInertia(), principal.SecondAxisOfInertia(),
                                principal.ThirdAxisOfInertia()};
        int order[3] = {0, 1, 2};
        std::sort(order, order + 3, [&](int a, int b) {
            return std::fabs(axes[a].Normalized().Dot(gp_Vec(normal))) <
                   std::fabs(axes[b].Normalized().Dot(gp_Vec(normal)));
        });
        int first = order[0], second = order[1];
        if (moments[second] < moments[first])
            std::swap(first, second);
        first_moment = moments[first];
        second_moment = moments[second];
        const gp_Vec a = axes[first].Normalized(), b = axes[second].Normalized();
        first_axis = SPAunit_vector(a.X(), a.Y(), a.Z());
        second_axis = SPAunit_vector(b.X(), b.Y(), b.Z());
        achieved_accuracy = requested_accuracy > 0 ? requested_accuracy : 1e-6;
    });
}
