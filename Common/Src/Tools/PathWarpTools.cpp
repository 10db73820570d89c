// The path copy and the two warps of the transformed-copy palette.
#include "Tools/PathWarpTools.h"

#include "UserIo/PointInput.h"

// Minimal until the path copy is built: it will copy the selection along a picked curve; here it waits
// for another command.
void PathMoveTool() {
    WaitForCommand();
}

// Minimal until the stretch warp is built: it will stretch solids, surfaces and curves along a picked
// axis; here it waits for another command.
void WarpStretchTool() {
    WaitForCommand();
}

// Minimal until the twist warp is built: it will twist solids, surfaces and curves about a picked axis;
// here it waits for another command.
void WarpTwistTool() {
    WaitForCommand();
}
