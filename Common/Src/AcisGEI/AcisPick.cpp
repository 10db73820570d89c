// Picking and face evaluation.
#include "AcisGEI/AcisPick.h"

#include "Kernel/Api.h"

void AcisGetBodyTransform(ENTITY* entity, SPAtransf& out) {
    if (!entity)
        return;
    ENTITY* owner = nullptr;
    out = SPAtransf();
    if (!api_get_owner(entity, owner).ok() || !is_BODY(owner))
        return;
    if (TRANSFORM* placement = static_cast<BODY*>(owner)->transform())
        out = placement->transform();
}
