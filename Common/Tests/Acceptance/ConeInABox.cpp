// The cone in a box: picked from the Solid Primitives flyout, made by three clicks in the drawing window
// (two base corners and the height), shown shaded and in wireframe; typed sizes change it on the screen.
#include "Acceptance/Driver/ConeScenario.h"

using namespace Acceptance;

TEST_F(ConeScenario, ConeInABox) {
    ASSERT_TRUE(StartCone(ConeMode::InABox));
    ASSERT_TRUE(ClickCone(ConeMode::InABox));
    ExpectConeInBothDisplayModes();
    ExpectTypedValueChangesCone("X offset:", "400");
    ExpectTypedValueChangesCone("Height:", "200");
}
