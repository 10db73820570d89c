// Transforms of kernel entities: a body takes the transform into its placement, a bare edge is moved.
#include "Kernel/KernelPrivate.h"

#include <BRepBuilderAPI_Transform.hxx>
#include <gp_Trsf.hxx>

#include <cmath>

outcome api_apply_transf(ENTITY* entity, const SPAtransf& transf) {
    return Guarded([&] {
        CheckEntity(entity);
        double det = transf.affine().determinant();
        if (!std::isfinite(det) || std::fabs(det) < 1e-12 || std::fabs(transf.scaling()) < 1e-12)
            Fail(KERN_TRANSFORM_FAILED, "the transform collapses space", entity);
        if (Data(entity).root || !Data(entity).topology)
            Fail(KERN_WRONG_TYPE, "only bodies and bare edges are transformed", entity);
        if (is_BODY(entity)) {
            SPAtransf placed = BodyTransf(entity) * transf;
            ToTrsf(placed); // refuses a transform the engine cannot place the body by
            Data(entity).transform = std::make_unique<TRANSFORM>(placed);
            return;
        }
        BRepBuilderAPI_Transform move(Data(entity).shape, ToTrsf(transf), Standard_True);
        Handle(BRepTools_History) history = new BRepTools_History;
        // The edge and its vertices are moved one for one.
        TopTools_ListOfShape args;
        args.Append(Data(entity).shape);
        history->Merge(args, move);
        Commit(entity, move.Shape(), history);
    });
}
