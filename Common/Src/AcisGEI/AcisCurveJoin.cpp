// Kernel joins of curve pairs into one NURB edge, and curves laid onto a face.
#include "AcisGEI/AcisCurveJoin.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisChecks.h"
#include "AcisGEI/AcisCrv.h"
#include "Foundation/DynArray.h"
#include "Model/DrawingEntity.h"

int16_t AcisJoinCurvesToNurb(DrawingEntity* a, DrawingEntity* b, DrawingEntity* target, int16_t check) {
    if (!a || !b || !target)
        return 0;
    DynArray pair;
    pair.Append(a);
    pair.Append(b);
    // The curve-pair join converts both edges to splines and binds the joined edge to the target.
    if (!AcisConnectCurveEntities(&pair, target, 0))
        return 0;
    if (check && !AcisCheckDrawingEntity(target)) {
        AcisDeleteBody(target);
        return 0;
    }
    return 1;
}

// Minimal until the projections onto faces are built: it will lay the curve onto the face; meanwhile no
// curve is made and callers keep the unprojected curve.
int16_t AcisProjectCurveToFace(DrawingEntity*, DrawingEntity*, int32_t, CurveEntity** out) {
    if (out)
        *out = nullptr;
    return 0;
}
