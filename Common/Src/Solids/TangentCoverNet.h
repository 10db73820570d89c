// The tangent-cover net: a cover over boundary curves and surfaces, leaving tangent to the surfaces.
#pragma once

#include <cstdint>

class DynArray;
class SurfaceEntity;

// Boundaries: entities in ordinal order (curves or surfaces); guides: curves (may be empty). 1 when the
// surface got a new body, else 0.
int16_t BuildTangentCoverNet(SurfaceEntity* surface, DynArray* boundaries, DynArray* guides);
