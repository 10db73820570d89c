// The path copy and the two warps of the transformed-copy palette: copies of the selection along a
// picked curve, and stretch and twist of solids, surfaces and curves.
#pragma once

// Each runs until another command is chosen.
void PathMoveTool();
void WarpStretchTool();
void WarpTwistTool();
