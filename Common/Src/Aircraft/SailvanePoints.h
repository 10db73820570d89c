// The point input of the pack's tools that ask for points: picked in a drawing window, or typed as
// X, Y and Z on the prompt bar and confirmed with Enter, each typed point standing for one pick.
#pragma once

#include "Foundation/Vec3.h"

#include <cstdint>

// Asks for `count` points into points[0 .. count - 1]; the number taken, fewer when the command state
// was set (the tool is ending) or the input was ended with Enter.
int32_t GetSailvanePoints(int32_t count, Vec3* points);
