// The unite, subtract, intersect and split commands of the Solid Utils palette, and the steps after their
// picks, which work on the selection the picks leave.
#pragma once

#include <cstdint>

class DrawingEntity;
class SolidEntity;

// The result solid of unite (200), subtract (201) or intersect (202) built from the selection's entries
// (the first the body kept, the others the tools), regenerated and recorded with its inputs owned: 1. 0
// when nothing was built: the same body twice, a failed regeneration (the result unlinked and erased) or
// a result that combined nothing and was not kept.
int16_t BuildBooleanResult(int subtype);

// The Ctrl hook of subtract: held Ctrl keeps the tools in the drawing, unowned.
int SubtractCtrlHook(int flag);
// Whether subtract keeps its tools (set by the Ctrl hook while a pick runs).
bool SubtractKeepsTools();
void SetSubtractKeepsTools(bool keep);

// Splits the solid by a surface, an infinite plane or a tool solid (one of the three given) into pieces
// of subtype 204 under a new split solid (205): true when pieces were made. A cut that gives fewer than
// two bodies makes nothing.
bool SplitSolidBy(SolidEntity* solid, DrawingEntity* surface, DrawingEntity* plane, DrawingEntity* tool);
// A new split solid, owned, added to the drawing and recorded; null when none can be made.
SolidEntity* MakeSplitSolid();
// The split of the solid by the cutter of any kind, in one undo group, as the split command makes it:
// true when pieces were made.
bool SplitByCutter(SolidEntity* solid, DrawingEntity* cutter);
