// The feature fields that a surface entity keeps in the same form as a feature solid: the settings of the
// sweep that made it and the face of a several-face sheet that a sweep or an extrusion uses.
#pragma once

#include <cstdint>

class SurfaceEntity;

// A surface's path-sweep settings, read as a feature solid's option words and first two values.
struct SurfaceSweepFields {
    int16_t optionWord = 0;       // 2: the profile is swept rigid
    int16_t secondOptionWord = 0; // 2: stop at the up-to entity's body; 3: only the portion between points
    double twist = 0;             // degrees
    double draft = 90.0;          // degrees; 90 means no draft
};

// Whether the surface keeps sweep settings; fills `out` when it does and leaves it alone otherwise.
bool GetSurfaceSweepFields(const SurfaceEntity* surface, SurfaceSweepFields* out);
// The selected-face index of the surface: the face of a several-face sheet to use when greater than 0;
// 0 when none is selected.
int32_t GetSurfaceSelectedFace(const SurfaceEntity* surface);
