// The window table: every window of the program by place, drawing windows, palettes and the trackball.
#pragma once

#include <cstdint>

class String;
class WindowRecord;

constexpr int kWindowPlaces = 100;

// The window table; empty places are null.
extern WindowRecord* gWindows[kWindowPlaces];

// With exactly one monitor, keeps a rectangle on the work area: one narrower than the area is moved
// inside it, a wider one gets the area's left (top) edge and width (height).
void ClampRectToScreen(int32_t* x, int32_t* y, int32_t* width, int32_t* height);

// A palette window's (kinds 2, 3, 4, 6) left, top, name and displayed flag, or the trackball's left,
// top and the name "ViewBall"; false for other places.
bool GetToolWindowState(int place, int32_t* left, int32_t* top, String* name, int16_t flag,
                        int16_t* displayed);

// The number of drawing windows, counting up to the limit.
int CountDrawingWindows(int limit);

// Asks the platform to update a window: mode 0 plainly, 4 hides it; -1 is ignored.
void RefreshWindow(int16_t window, int16_t mode);
