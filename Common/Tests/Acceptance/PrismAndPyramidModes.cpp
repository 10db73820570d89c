// The prism and the pyramid in each of their three modes: every sub-tool used by clicks makes a shaded
// solid that Undo takes away and Redo brings back; saved, the one-click six-sided prism of diameter 2 and
// height 1 holds 3√3/2 and the pyramid a third of it, and every solid keeps its volume when the drawing is
// opened and saved again.
#include "Acceptance/Driver/PrimitiveModesScenario.h"

using namespace Acceptance;

TEST_F(PrimitiveModesScenario, PrismAndPyramidModes) {
    BuildInEveryMode({&kPrism, &kPyramid});
}
