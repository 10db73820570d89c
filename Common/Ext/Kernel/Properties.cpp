// Measures of bodies: boxes, areas, volumes and mass properties of the placed geometry.
#include "Kernel/KernelPrivate.h"

#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepGProp.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <GProp_PrincipalProps.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>

SPAbox get_body_box(const BODY* body, const SPAtransf* transf, logical tight) {
    if (!body || body->is_dead())
        return SPAbox();
    try {
        Bnd_Box box;
        if (tight)
            BRepBndLib::AddOptimal(Data(body).shape, box, Standard_False, Standard_False);
        else
            BRepBndLib::Add(Data(body).shape, box, Standard_False);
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

outcome api_body_mass_pr(BODY* body, const SPAposition&, const SPAunit_vector&, int selector,
                         double requested_accuracy, double& volume, SPAposition& centroid, tensor& inertia,
                         double principal_moments[3], SPAunit_vector principal_axes[3],
                         double& achieved_accuracy, double) {
    return Guarded([&] {
        CheckBody(body);
        if (selector < 0 || selector > 2)
            Fail(KERN_BAD_SIZE, "selector");
        TopoDS_Shape shape = PlacedShape(body);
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
