// The sphere and the torus in each of their three modes: every sub-tool used by clicks makes a shaded
// solid that Undo takes away and Redo brings back; saved, the one-click sphere holds π/6 and the torus
// 2π²·0.5·0.125², and every solid keeps its volume when the drawing is opened and saved again.
#include "Acceptance/Driver/PrimitiveModesScenario.h"

using namespace Acceptance;

TEST_F(PrimitiveModesScenario, SphereAndTorusModes) {
    BuildInEveryMode({&kSphere, &kTorus});
}
