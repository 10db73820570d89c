// The subtraction-or-intersection solid: rebuilt from the regions of its two inputs.
#include "Solids/CellularSolids.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisChecks.h"
#include "AcisGEI/AcisSolCells.h"
#include "Foundation/DynArray.h"
#include "Model/EntityLink.h"
#include "Solids/SolidEntity.h"

#include "Kernel/Api.h"

#include <cmath>

namespace {

constexpr int kSubtractOrIntersectLink = 120;

double AbsoluteVolume(DrawingEntity* entity) {
    double volume = 0;
    AcisCheckClosedBody(entity, &volume);
    return std::fabs(volume);
}

} // namespace

int16_t RegenerateSubtractOrIntersect(SolidEntity* solid) {
    DrawingEntity* a = nullptr;
    DrawingEntity* b = nullptr;
    FindLinkedFrom(solid->links, kSubtractOrIntersectLink, 1, &a);
    FindLinkedFrom(solid->links, kSubtractOrIntersectLink, 2, &b);
    if (!a || !b)
        return 0;
    DynArray pieces;
    if (!AcisSubtractOrIntersect(a, b, 1, &pieces))
        return 0;
    const double least = AbsoluteVolume(a) - AbsoluteVolume(b);
    // Each piece is measured before it is bound, so that the solid's body is replaced only by the one that
    // stays and is left as it was when none does.
    int kept = -1;
    for (int i = 0; i < pieces.GetCount() && kept < 0; ++i) {
        double volume = 0;
        if (AcisGetBodyVolume(static_cast<BODY*>(pieces.At(i)), &volume) && least - std::fabs(volume) < 0.001)
            kept = i;
    }
    for (int i = 0; i < pieces.GetCount(); ++i)
        if (i != kept)
            api_del_entity(static_cast<BODY*>(pieces.At(i)));
    if (kept < 0)
        return 0;
    AcisAttachBody(solid, static_cast<BODY*>(pieces.At(kept)), 0);
    return 1;
}
