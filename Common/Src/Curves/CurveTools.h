// The command loops of the curve tool families: each reads the current tool of its palette and runs it
// until another command is chosen.
#pragma once

void PointTool();
void LineTool();
void ArcTool();
void CircleTool();
void ConicTool();
void EllipseTool();
void SplineTool();
void TrimTool();
