// The command loops of the curve tool families: each reads the current tool of its palette and runs it
// until another command is chosen.
#pragma once

void PointTool();
void LineTool();
// The line command in mode 2 (horizontal lines) or 3 (vertical lines); it does not start while it runs.
void LineTool(int mode);
void ArcTool();
void CircleTool();
void ConicTool();
void EllipseTool();
void SplineTool();
void TrimTool();
