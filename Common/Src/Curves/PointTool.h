// The point tool's side of point input: a click may hit a marker point or a hotspot instead of asking
// for a new point.
#pragma once

#include <cstdint>

// 1 when the click at the window pixel hit a marker point or a hotspot and acted on it (the running
// command is then ended and the button released); else 0.
int16_t FindSnapPoint(int32_t x, int32_t y);
