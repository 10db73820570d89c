// Construction lines through a point: along the work plane's X direction (mode 1), its Y direction
// (mode 2) or at 45 degrees between them (mode 10); and the tool that drags one into place.
#pragma once

class LineEntity;
struct Vec3;

// A construction line through `start` (the stroke gestures and the shell give the snapped point; `end`
// is not used), long enough to cross the view, placed first in the drawing so that everything else draws
// over it, drawn, and recorded in one undo group. 1 when one was added, 0 for another mode or without a
// drawing.
int ConstructionLineThroughPoint(int mode, const Vec3& start, const Vec3& end);
// The line ConstructionLineThroughPoint would add, not in the drawing; null for another mode.
LineEntity* MakeConstructionLineThroughPoint(int mode, const Vec3& point);
// The horizontal (code 2) or vertical (code 3) construction line that follows the cursor until a click,
// then stays, first in the drawing, as one undo step; none when the command is ended meanwhile. Does
// nothing while it already runs.
void ConstructionLineTool(int code);
// A construction line through two world points (inches), reaching twice the current view's width beyond
// both, regenerated and not yet in the drawing; null for coinciding points.
LineEntity* MakeConstructionLine(const Vec3& p, const Vec3& q);
