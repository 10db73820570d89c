// The warp of a body by a map of model space, shared by the warps and the bend along a path.
#pragma once

#include "Kernel/KernelPrivate.h"

#include <functional>

// Replaces the body's shape by its image under the map (model space, the placement kept); see Warp.h.
void WarpBody(ENTITY* body, const std::function<gp_Pnt(const gp_Pnt&)>& map);
