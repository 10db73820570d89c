// The shortcuts shown in the menus work with the pointer over the drawing window, also while a command
// waits for a point: Ctrl+Z takes the cone away, Ctrl+Shift+Z brings it back, Ctrl+N opens a second
// drawing, and Ctrl+Q ends the program.
#include "Acceptance/Driver/ConeScenario.h"

using namespace Acceptance;

TEST_F(ConeScenario, ShortcutKeys) {
    const int cone = MakeShadedCone();
    ASSERT_GT(cone, 0);
    // The cone tool still waits for the next cone's first point.
    const QPoint aside = Area().center() + QPoint(Area().width() / 4, Area().height() / 4);
    desktop.MoveTo(aside.x(), aside.y());

    desktop.Key("z", Control);
    int shown = 0;
    EXPECT_TRUE(WaitForCone(
        "after Ctrl+Z", [&](int n) { return n < cone / 10; }, &shown))
        << "Ctrl+Z left " << shown << " pixels of the cone";
    desktop.Key("z", Control | Shift);
    EXPECT_TRUE(WaitForCone(
        "after Ctrl+Shift+Z", [&](int n) { return n > cone * 8 / 10 && n < cone * 12 / 10; }, &shown))
        << "Ctrl+Shift+Z brought back " << shown << " pixels of " << cone;

    desktop.Key("n", Control);
    EXPECT_TRUE(WaitForWindow("Untitled 2", nullptr)) << "Ctrl+N opened no second drawing";

    const std::set<unsigned long> before = WindowIds();
    desktop.Key("q", Control);
    // The first drawing is modified: the program asks about it; No, once the question has the keys, lets
    // it go.
    TopWindow question;
    if (WaitForNewWindow(before, &question, seconds(15)) &&
        WaitUntil([&] { return desktop.FocusWindow() == question.id; }, seconds(5)))
        desktop.Key("n", Alt);
    int exitCode = -1;
    EXPECT_TRUE(WaitForExit(Program(), seconds(15), &exitCode)) << "Ctrl+Q did not end the program";
}
