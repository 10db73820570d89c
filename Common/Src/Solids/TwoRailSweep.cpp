// The two-rail constructions of surfaces.
#include "Solids/TwoRailSweep.h"

#include "Solids/SurfaceEntity.h"

// Minimal until the two-rail constructions are built: the surface keeps the body it has.
bool RegenerateTwoRails(SurfaceEntity* surface) {
    return surface && surface->body != nullptr;
}
