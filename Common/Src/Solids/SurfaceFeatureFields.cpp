// The feature fields of surface entities.
#include "Solids/SurfaceFeatureFields.h"

// Minimal until the surface entity keeps the feature fields of a solid: no surface has sweep settings yet,
// so a sheet sweep refuses rather than sweeping with made-up ones.
bool GetSurfaceSweepFields(const SurfaceEntity*, SurfaceSweepFields*) {
    return false;
}

// Minimal until the surface entity keeps the feature fields of a solid: no face is selected, so the first
// face is used.
int32_t GetSurfaceSelectedFace(const SurfaceEntity*) {
    return 0;
}
