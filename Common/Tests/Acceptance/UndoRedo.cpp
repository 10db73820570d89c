// Edit > Undo takes the new cone off the screen and Edit > Redo brings it back. The Edit menu names its
// undo and redo items after the last change, so they are found by their shortcuts.
#include "Acceptance/Driver/ConeScenario.h"

using namespace Acceptance;

TEST_F(ConeScenario, UndoRedo) {
    const int cone = MakeShadedCone();
    ASSERT_GT(cone, 0);
    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    int undone = 0;
    EXPECT_TRUE(WaitForCone(
        "undone", [&](int n) { return n < cone / 10; }, &undone))
        << "after Edit > Undo the cone still shows as " << undone << " pixels of " << cone;
    ASSERT_TRUE(ChooseMenuItem("Edit", "Shift+Z"));
    int redone = 0;
    EXPECT_TRUE(WaitForCone(
        "redone", [&](int n) { return n > cone * 8 / 10 && n < cone * 12 / 10; }, &redone))
        << "after Edit > Redo the cone shows as " << redone << " pixels, before the undo as " << cone;
}
