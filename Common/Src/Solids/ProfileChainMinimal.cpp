// Profile chaining until the profile tools exist.
#include "Solids/ProfileChain.h"

// Minimal until the profile chaining of the solid profile tools is built: it will chain the curves into
// closed planar profiles and cover them; meanwhile no curves form a profile.
bool ChainProfileCurves(DynArray*, DrawingEntity*, DynArray*, int16_t) {
    return false;
}
