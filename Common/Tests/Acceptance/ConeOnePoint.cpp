// The cone by its base centre: picked from the Solid Primitives flyout, its size typed first (Tab only
// sets it), made by one click in the drawing window, shown shaded and in wireframe; typed sizes change it
// on the screen.
#include "Acceptance/Driver/ConeScenario.h"

using namespace Acceptance;

TEST_F(ConeScenario, ConeOnePoint) {
    ASSERT_TRUE(StartCone(ConeMode::OnePoint));
    ASSERT_TRUE(TypeIntoField("Diameter:", "200", "Tab"));
    ASSERT_TRUE(TypeIntoField("Height:", "100", "Tab"));
    ASSERT_TRUE(ClickCone(ConeMode::OnePoint));
    ExpectConeInBothDisplayModes();
    ExpectTypedValueChangesCone("Diameter:", "300");
    ExpectTypedValueChangesCone("Height:", "150");
}
