// Profile chaining until the profile tools exist.
#include "Solids/ProfileChain.h"

#include "Foundation/DynArray.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityLink.h"

// Minimal until the profile chaining of the solid profile tools is built: it will chain the curves into
// closed planar profiles and cover them; meanwhile no curves form a profile.
bool ChainProfileCurves(DynArray*, DrawingEntity*, DynArray*, int16_t) {
    return false;
}

// Minimal until the profile chaining is built: the linked curves go through the chaining above.
bool RegenerateProfileSurface(DrawingEntity* surface) {
    if (!surface)
        return false;
    DynArray curves;
    DrawingEntity* curve = nullptr;
    for (int n = 1; FindLinkedFrom(surface->links, 77, n, &curve); ++n)
        curves.Append(curve);
    return curves.GetCount() > 0 && ChainProfileCurves(&curves, surface, nullptr, 0);
}
