// Principal curvatures of a face's surface.
#pragma once

#include "Kernel/Entity.h"

// The two principal curvatures of the surface at (u, v), greater first, signed along the surface's own
// normal; false (both 0) where the surface has none there.
bool surface_prin_curv(const surface& s, const SPApar_pos& uv, double& k1, double& k2);
