// Transforms of kernel entities: a body takes the transform into its placement, a bare edge is moved.
#include "Kernel/KernelPrivate.h"

#include <BRepBuilderAPI_Transform.hxx>
#include <Standard_Failure.hxx>
#include <gp_Trsf.hxx>

#include <cmath>

namespace {

// The engine's form of a transform; a shear or a non-uniform scale, which it cannot apply, is refused.
gp_Trsf EngineTransform(const SPAtransf& t, ENTITY* entity) {
    try {
        return ToTrsf(t);
    } catch (const Standard_Failure& f) {
        // A refused transform surfaces as a C++ exception from ToTrsf; catching it here reports it
        // as KERN_TRANSFORM_FAILED against the entity.
        Fail(KERN_TRANSFORM_FAILED, f.GetMessageString(), entity);
    }
}

} // namespace

outcome api_apply_transf(ENTITY* entity, const SPAtransf& transf) {
    return Guarded([&] {
        CheckEntity(entity);
        CheckFinite(transf.translation(), "translation");
        double det = transf.affine().determinant();
        // NaN compares false with everything, so the determinant needs its own finiteness test.
        // The absolute values let mirrors through: a determinant of -1 passes.
        if (!std::isfinite(det) || std::fabs(det) < 1e-12 || std::fabs(transf.scaling()) < 1e-12)
            Fail(KERN_TRANSFORM_FAILED, "the transform collapses space", entity);
        // Points are handled before the root and topology test and never reach the engine's form.
        if (entity->identity(1) == APOINT_TYPE) {
            auto* point = static_cast<APOINT*>(entity);
            point->set_coords(point->coords() * transf);
            return;
        }
        if (Data(entity).root || !Data(entity).topology)
            Fail(KERN_WRONG_TYPE, "only bodies, bare edges and points are transformed", entity);
        if (is_BODY(entity)) {
            // The existing placement acts first, then the new transform. With a placement of +5
            // along x and a quarter turn about z, the body's origin ends at (0, 5, 0); swapped, it
            // would stay at (5, 0, 0).
            SPAtransf placed = BodyTransf(entity) * transf;
            // Called only for its refusal, before SetPlacement, so a failure leaves the old
            // placement.
            EngineTransform(placed, entity);
            SetPlacement(entity, &placed);
            return;
        }
        BRepBuilderAPI_Transform move(Data(entity).shape, EngineTransform(transf, entity), Standard_True);
        // The edge and its vertices are moved one for one.
        TopTools_ListOfShape args;
        args.Append(Data(entity).shape);
        Handle(BRepTools_History) history = new BRepTools_History(args, move);
        Commit(entity, move.Shape(), history);
    });
}

// Bakes the old placement into the geometry, then sets the new one on top: with +10 old and +5
// new, a shape point at 0 goes to 10 and is placed at 15.
outcome api_change_body_trans(BODY* body, TRANSFORM* new_transform, logical negate) {
    return Guarded([&] {
        CheckBody(body);
        NoteChange(body);
        TRANSFORM* old = Data(body).transform.get();
        if (old && !old->transform().identity()) {
            BRepBuilderAPI_Transform move(Data(body).shape, ToTrsf(old->transform()), Standard_True);
            TopTools_ListOfShape args;
            args.Append(Data(body).shape);
            Handle(BRepTools_History) history = new BRepTools_History(args, move);
            Commit(body, move.Shape(), history);
        }
        if (new_transform) {
            SPAtransf t = negate ? new_transform->transform().inverse() : new_transform->transform();
            SetPlacement(body, &t);
        } else {
            // Without a new transform the baked geometry alone holds the position, so the body
            // stays where it was.
            SetPlacement(body, nullptr);
        }
    });
}
