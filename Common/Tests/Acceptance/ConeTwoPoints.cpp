// The cone by its base and top centres: picked from the Solid Primitives flyout, its diameter typed first
// (Tab only sets it), made by two clicks in the drawing window, shown shaded and in wireframe; a typed
// diameter changes it on the screen.
#include "Acceptance/Driver/ConeScenario.h"

using namespace Acceptance;

TEST_F(ConeScenario, ConeTwoPoints) {
    ASSERT_TRUE(StartCone(ConeMode::TwoPoints));
    ASSERT_TRUE(TypeIntoField("Diameter:", "150", "Tab"));
    ASSERT_TRUE(ClickCone(ConeMode::TwoPoints));
    ExpectConeInBothDisplayModes();
    ExpectTypedValueChangesCone("Diameter:", "300");
}
