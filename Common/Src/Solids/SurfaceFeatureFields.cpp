// The feature fields of surface entities.
#include "Solids/SurfaceFeatureFields.h"

// Minimal until the surface entity keeps the feature fields of a solid: no surface has sweep settings yet,
// so a sheet sweep refuses rather than sweeping with made-up ones.
bool GetSurfaceSweepFields(const SurfaceEntity*, SurfaceSweepFields*) {
    return false;
}

// A surface's record keeps no selected face, so a sweep or an extrusion of a several-face surface uses its
// first face.
int32_t GetSurfaceSelectedFace(const SurfaceEntity*) {
    return 0;
}
