// Closest points of faces.
#include "Kernel/Api.h"
#include "Kernel/KernelPrivate.h"

#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <gp_Pnt.hxx>
#include <gp_Trsf.hxx>

outcome api_find_cls_ptto_face(const SPAposition& point, FACE* face, SPAposition& foot) {
    return Guarded([&] {
        CheckEntity(face);
        CheckFinite(point, "point");
        if (!is_FACE(face))
            Fail(KERN_WRONG_TYPE, "not a face");
        ENTITY* root = RootOf(face);
        const SPAtransf placement = BodyTransf(root);
        if (!EngineCanPlace(placement))
            Fail(KERN_TRANSFORM_FAILED, "a body placement the search cannot follow");
        // The point goes into the body's own space, and the foot comes back out of it.
        const gp_Trsf toModel = ToTrsf(placement);
        gp_Pnt own(point.x(), point.y(), point.z());
        own.Transform(toModel.Inverted());
        BRepExtrema_DistShapeShape distance(BRepBuilderAPI_MakeVertex(own).Vertex(), Data(face).shape);
        if (!distance.IsDone() || distance.NbSolution() < 1)
            Fail(KERN_FAILED, "no point of the face found");
        gp_Pnt nearest = distance.PointOnShape2(1);
        nearest.Transform(toModel);
        foot = SPAposition(nearest.X(), nearest.Y(), nearest.Z());
    });
}
