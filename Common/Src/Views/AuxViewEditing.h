// Editing the auxiliary views on the sheet with the mouse: activation by a click, frame handles and sides,
// projected views pulled out with Ctrl, the view menu and its actions, and pasting into a view.
#pragma once

#include <cstdint>

class AuxViewEntity;

// Moves or resizes the frame by the pointer's movement from (x0, y0) to (x1, y1): modes 1-8 resize by the
// corner or side of that frame hit code, 9 and 11 move vertically, 10 and 12 horizontally, 13 freely.
void MoveAuxViewFrame(AuxViewEntity* view, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int mode);
