// Windows by number and the usable screen area.
#pragma once

#include "Platform/SysSmallCaption.h"

#include <cstdint>

// The usable screen area: mode 0 the frame's client area (left + 7, right - 3), mode 2 with
// several monitors the virtual screen, otherwise the primary work area with right - 1 and
// bottom - 1. `flag` is always set to 1.
void SYS_GetScreenArea(int32_t* left, int32_t* top, int32_t* right, int32_t* bottom, int16_t* flag,
                       int16_t mode);
// The same area as one rectangle.
void SYS_GetScreenRect(SysRect* rect, int16_t* flag, int16_t mode);
