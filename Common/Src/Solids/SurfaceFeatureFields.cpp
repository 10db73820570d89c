// The feature fields of surface entities.
#include "Solids/SurfaceFeatureFields.h"

#include "Solids/SurfaceEntity.h"

// A path sweep keeps its mode in option A (2: rigid profile) and its option in option B (2: up to a
// body, 3: between two points); a surface sweep has no twist and no draft.
bool GetSurfaceSweepFields(const SurfaceEntity* surface, SurfaceSweepFields* out) {
    constexpr int kPathSweepSubtype = 21;
    if (!surface || !out || surface->attributes.subtype != kPathSweepSubtype)
        return false;
    out->optionWord = surface->optionA;
    out->secondOptionWord = surface->optionB;
    out->twist = 0;
    out->draft = 90.0;
    return true;
}

// A surface's record keeps no selected face, so a sweep or an extrusion of a several-face surface uses its
// first face.
int32_t GetSurfaceSelectedFace(const SurfaceEntity*) {
    return 0;
}
