// The right-click menu of the drawing windows: the actions offered for the entity under the cursor, or
// for the drawing area when there is none.
#pragma once

#include <cstdint>

// Opens the menu for the pixel (client coordinates of the current window) and runs the chosen action.
void ShowEntityContextMenu(int32_t x, int32_t y);
