// The ellipsoid in each of its three modes: every sub-tool used by clicks makes a shaded solid that Undo
// takes away and Redo brings back; saved, the one-click ellipsoid (diameters 1, 2, 1) holds π/3, and every
// solid keeps its volume when the drawing is opened and saved again.
#include "Acceptance/Driver/PrimitiveModesScenario.h"

using namespace Acceptance;

TEST_F(PrimitiveModesScenario, EllipsoidModes) {
    BuildInEveryMode({&kEllipsoid});
}
