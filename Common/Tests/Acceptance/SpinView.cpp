// A double click on the tool bar's rotate cell sets the view of a cone lying in the plane spinning about
// the vertical: the picture keeps changing on its own, and the first press in the drawing stops it.
#include "Acceptance/Driver/ConeScenario.h"

using namespace Acceptance;

TEST_F(ConeScenario, SpinView) {
    // A cone standing upright would look the same at every turn about the vertical.
    ASSERT_TRUE(StartCone(ConeMode::TwoPoints));
    ASSERT_TRUE(ClickCone(ConeMode::TwoPoints));
    int cone = 0;
    ASSERT_TRUE(WaitForCone(
        "cone made", [](int n) { return n >= 3000; }, &cone))
        << cone;
    ASSERT_TRUE(PickFromFlyout({"VIEW_PAN", "VIEW_ZOOM", "VIEW_ROTATE"}, "VIEW_ROTATE"));
    ASSERT_TRUE(WaitForPrompt("Drag to rotate"));
    TopWindow bar;
    QPoint cell;
    ASSERT_TRUE(FindToolBar(&bar));
    // Looked for until found: the cell may still be taking its picked look as the prompt shows.
    ASSERT_TRUE(WaitUntil([&] { return FindIcon(desktop.Grab(), bar.frame, "VIEW_ROTATE", &cell, false); },
                          seconds(5)))
        << "the rotate cell is not shown";
    const QImage still = Look("before the double click");

    desktop.DoubleClick(cell.x(), cell.y());
    // Spinning: the picture changes, and changes again, with no further input.
    QImage turned;
    int changed = 0;
    ASSERT_TRUE(WaitForScreen(
        "turning",
        [&](const QImage& screen) {
            changed = ConeShapeChanged(still, screen);
            return changed > cone / 20;
        },
        seconds(10), &turned))
        << "the double click left the cone as it was: " << changed << " pixels changed of " << cone;
    EXPECT_TRUE(WaitForScreen(
        "turning on",
        [&](const QImage& screen) {
            changed = ConeShapeChanged(turned, screen);
            return changed > cone / 20;
        },
        seconds(10)))
        << "the cone turned once and stopped: " << changed << " pixels changed of " << cone;

    // The first press stops it (held while a frame may still be drawing): the picture then holds still.
    const QPoint corner = Area().topLeft() + QPoint(30, 30);
    desktop.Click(corner.x(), corner.y(), LeftButton, milliseconds(400));
    QImage stopped;
    ASSERT_TRUE(WaitForStillCone("stopped", &stopped)) << "the press did not stop the spin";
    EXPECT_FALSE(WaitForScreen(
        "still stopped",
        [&](const QImage& screen) {
            changed = ConeShapeChanged(stopped, screen);
            return changed > cone / 50;
        },
        seconds(3)))
        << "the cone turned on after the press: " << changed << " pixels changed of " << cone;
}
