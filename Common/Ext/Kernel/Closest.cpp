// Closest points of faces and entities, and where a point lies to an entity.
#include "Kernel/Api.h"
#include "Kernel/KernelPrivate.h"

#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <TopExp_Explorer.hxx>
#include <gp_Pnt.hxx>
#include <gp_Trsf.hxx>

// Answers nearest-point and containment queries by running the engine's distance search and solid
// classifier on bare shapes, so a body's transform has to be brought in around the search. The
// face query takes the point into the body's own space and the foot back out. The others place
// each entity with ModelShape and then call Nearest, or the classifier when there is a solid.
// Outputs are written after the search has succeeded, except the relation, which is first set to
// unknown.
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
        // For a body moved by 10 along X, a model point at x = 12 is searched from x = 2, and a
        // foot at x = 1 is returned as x = 11.
        own.Transform(toModel.Inverted());
        BRepExtrema_DistShapeShape distance(BRepBuilderAPI_MakeVertex(own).Vertex(), Data(face).shape);
        if (!distance.IsDone() || distance.NbSolution() < 1)
            Fail(KERN_FAILED, "no point of the face found");
        // The vertex was passed first and the face second, so the foot is the point on shape 2;
        // solutions count from 1.
        gp_Pnt nearest = distance.PointOnShape2(1);
        nearest.Transform(toModel);
        foot = SPAposition(nearest.X(), nearest.Y(), nearest.Z());
    });
}

namespace {

// The entity's shape in model space: a part of a body placed by the body's transform, a point as a vertex.
TopoDS_Shape ModelShape(ENTITY* entity, const char* what) {
    CheckEntity(entity);
    // A point is placed by its own coordinates, with no body transform applied.
    if (entity->identity(1) == APOINT_TYPE) {
        const SPAposition& p = static_cast<APOINT*>(entity)->coords();
        CheckFinite(p, what);
        return BRepBuilderAPI_MakeVertex(gp_Pnt(p.x(), p.y(), p.z())).Vertex();
    }
    const TopoDS_Shape& shape = Data(entity).shape;
    if (shape.IsNull())
        Fail(KERN_NO_GEOMETRY, what, entity);
    const SPAtransf placement = BodyTransf(RootOf(entity));
    if (!Data(RootOf(entity)).transform)
        return shape;
    if (!EngineCanPlace(placement))
        Fail(KERN_TRANSFORM_FAILED, "a body placement the search cannot follow", entity);
    // The copy flag duplicates the geometry, so the placed shape shares none with the body's own.
    return BRepBuilderAPI_Transform(shape, ToTrsf(placement), Standard_True).Shape();
}

// The nearest points of two shapes; the first solution when several are equally near.
void Nearest(const TopoDS_Shape& a, const TopoDS_Shape& b, SPAposition& onA, SPAposition& onB,
             double& distance) {
    BRepExtrema_DistShapeShape search(a, b);
    if (!search.IsDone() || search.NbSolution() < 1)
        Fail(KERN_FAILED, "no nearest points found");
    const gp_Pnt p = search.PointOnShape1(1), q = search.PointOnShape2(1);
    onA = SPAposition(p.X(), p.Y(), p.Z());
    onB = SPAposition(q.X(), q.Y(), q.Z());
    distance = search.Value();
}

} // namespace

outcome api_entity_entity_distance(ENTITY* entity1, ENTITY* entity2, SPAposition& pos1, SPAposition& pos2,
                                   double& distance) {
    return Guarded([&] {
        const TopoDS_Shape a = ModelShape(entity1, "first entity");
        const TopoDS_Shape b = ModelShape(entity2, "second entity");
        Nearest(a, b, pos1, pos2, distance);
    });
}

outcome api_entity_point_distance(ENTITY* entity, const SPAposition& point, SPAposition& closest,
                                  double& distance) {
    return Guarded([&] {
        CheckFinite(point, "point");
        const TopoDS_Shape a = ModelShape(entity, "entity");
        // The foot on the lone vertex is the point itself, so it is received here and dropped.
        SPAposition same;
        Nearest(a, BRepBuilderAPI_MakeVertex(gp_Pnt(point.x(), point.y(), point.z())).Vertex(), closest, same,
                distance);
    });
}

// The relation is set before the guarded part, so it reads unknown after a failure. A solid is
// classified as inside, on or off; without one only the distance test is left, and inside cannot
// come out.
outcome api_ptent_rel(APOINT* point, ENTITY* entity, point_entity_rel& relation) {
    relation = point_unknown_entity;
    return Guarded([&] {
        CheckEntity(point);
        const TopoDS_Shape target = ModelShape(entity, "entity");
        const SPAposition& p = point->coords();
        CheckFinite(p, "point");
        const gp_Pnt at(p.x(), p.y(), p.z());
        if (TopExp_Explorer(target, TopAbs_SOLID).More()) {
            BRepClass3d_SolidClassifier classifier(target, at, SPAresabs);
            const TopAbs_State state = classifier.State();
            relation = state == TopAbs_IN    ? point_inside_entity
                       : state == TopAbs_ON  ? point_on_entity
                       : state == TopAbs_OUT ? point_off_entity
                                             : point_unknown_entity;
            return;
        }
        SPAposition foot, same;
        double distance = 0;
        Nearest(target, BRepBuilderAPI_MakeVertex(at).Vertex(), foot, same, distance);
        // A distance of exactly SPAresabs still counts as on the entity.
        relation = distance <= SPAresabs ? point_on_entity : point_off_entity;
    });
}
