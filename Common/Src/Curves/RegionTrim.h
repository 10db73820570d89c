// The region trim of the trim palette: a click inside an area bounded by curves replaces the curves that
// bound it by exactly the pieces along its outline (with Ctrl held, the outline is added as new curves and
// the curves stay). Every visible curve in the view may bound a region unless curves were boxed with Shift.
#pragma once

#include <cstdint>

class DrawingEntity;
class DynArray;
class InputContext;
struct Vec3;

// 1 trims to the region, 2 (while Ctrl is held) copies its outline.
extern int16_t gRegionMode;
// Set while a click clears the selection first; cleared after a Shift box selection.
extern int16_t gRegionClearOnClick;

// The curves that may bound a region, into the list: the selected curves, else every pickable curve (and
// the curves of groups) lying wholly in the current view. 1 when there is one.
int16_t CollectRegionCandidates(DynArray* out);
// The outline of the region around the point that the candidates bound, as new curves into `outline`
// (the caller's); nothing when the point lies in no closed area.
void FindRegion(const Vec3& point, DynArray* candidates, DynArray* outline);
// Whether a curve of the outline lies along the candidate (five points of it within 0.001).
int16_t RegionCovers(DrawingEntity* candidate, const DynArray* outline);
// The candidates that the outline runs along are deleted and the outline's curves added and selected;
// recorded in the open undo group. The outline curves added leave the list.
void TrimToRegion(DynArray* candidates, DynArray* outline);
// The outline's curves added and selected, the candidates left as they are; recorded in the open group.
void CopyRegionOutline(DynArray* outline);

int RegionCtrlHook(int arg);
int RegionShiftHook(int arg);
int16_t RegionPickPreview(InputContext* context, Vec3 point, int16_t code);
