// The point tool's side of point input: a click may hit a layer button or a hotspot instead of asking for
// a new point.
#pragma once

#include <cstdint>

// 1 when the click at the window pixel hit a layer button (the point 60 x 20 pixels about it steps the
// work layer) or a hotspot and acted on it: the running command is then ended and the button released.
// 0 while Ctrl is held, so that a Ctrl click there is an ordinary point.
int16_t HandleMarkerClick(int32_t x, int32_t y);
