// The rebuilders of the local face features: tweaked, tapered, edge-tapered, removed, moved and replaced
// faces and the scale feature.
#pragma once

#include <cstdint>

class SolidEntity;

// Subtypes 225, 232-234, 238 and 243: the feature's result (1 bound, 0 failed); -1 for any other subtype.
int16_t RegenerateLocalFaceFeature(SolidEntity* solid);
