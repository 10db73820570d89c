// The block and the cylinder in each of their three modes: every sub-tool used by clicks makes a shaded
// solid that Undo takes away and Redo brings back; saved, the one-click block holds 1 and the cylinder π,
// and every solid keeps its volume when the drawing is opened and saved again.
#include "Acceptance/Driver/PrimitiveModesScenario.h"

using namespace Acceptance;

TEST_F(PrimitiveModesScenario, BlockAndCylinderModes) {
    BuildInEveryMode({&kBlock, &kCylinder});
}
