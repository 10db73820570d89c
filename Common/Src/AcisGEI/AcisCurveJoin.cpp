// Kernel joins of curve pairs into one NURB edge.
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
