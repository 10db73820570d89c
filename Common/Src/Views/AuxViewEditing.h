// Editing the auxiliary views on the sheet with the mouse: activation by a click, frame handles and sides,
// projected views pulled out with Ctrl, the view menu and its actions, and pasting into a view.
#pragma once

#include <cstdint>

class AuxViewEntity;

// Moves or resizes the frame by the pointer's movement from (x0, y0) to (x1, y1): modes 1-8 resize by the
// corner or side of that frame hit code, 9 and 11 move vertically, 10 and 12 horizontally, 13 freely.
void MoveAuxViewFrame(AuxViewEntity* view, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int mode);

// A press (or, with no button, a move) in a drawing window offered to the views on the sheet; true when it
// was used up.
bool AuxViewMouseDown(int32_t x, int32_t y, int16_t window, int16_t button);
// The topmost displayed view under the window pixel; null when none.
AuxViewEntity* FindAuxViewAt(int32_t x, int32_t y);
// Whether the pixel lies in the view's screen box while the window looks at the sheet head-on.
bool IsPointInActiveView(AuxViewEntity* view, int32_t x, int32_t y);
// Tracks the pointer over the active view's frame with the frame cursors; hit is the frame part pressed.
void HoverAuxViewFrame(int16_t& button, int32_t& x, int32_t& y, int& hit);
// The view menu: on the view's 20 x 10 tab at its frame's top-left corner, or for x below -1 at the
// screen point (-x, y) inside the view. True when the menu was shown.
bool AuxViewMenuAt(AuxViewEntity* view, int32_t x, int32_t y);
bool DragAuxViewFrame(AuxViewEntity* view, int32_t x, int32_t y, int hit);
bool CreateProjectedView(AuxViewEntity* source, int32_t x, int32_t y);
// Keeps a projected view's drag on the axis along which the pointer has gone further from (x0, y0); a tie
// goes to the vertical axis.
void LockToDominantAxis(int32_t x0, int32_t y0, int32_t& x, int32_t& y);
// Turns the projected view a quarter turn about the source's screen axes by the side it lies on.
void OrientProjectedView(AuxViewEntity* source, AuxViewEntity* view);

void EditAuxViewProperties(AuxViewEntity* view);
void DeleteAuxView(AuxViewEntity* view);
void AlignAuxView(AuxViewEntity* view);
void CentreAuxView(AuxViewEntity* view);
void ChangeAuxViewDirection(AuxViewEntity* view);
void FitAuxViewFrame(AuxViewEntity* view);
void ExplodeAndEraseAuxView(AuxViewEntity* view);
void FitAuxViewScale(AuxViewEntity* view);
