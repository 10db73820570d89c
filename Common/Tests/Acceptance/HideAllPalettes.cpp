// Window > Hide All Palettes takes the main tool bar off the screen; chosen again, it brings back the
// tool bar that was shown, where it stood.
#include "Acceptance/Driver/Scenario.h"

using namespace Acceptance;

TEST_F(Scenario, HideAllPalettes) {
    ASSERT_TRUE(StartAndWait());
    TopWindow bar;
    ASSERT_TRUE(FindToolBar(&bar));
    QPoint cell;
    ASSERT_TRUE(FindIcon(desktop.Grab(), bar.frame, "SELECT_TOOL", &cell)) << "no Select tool cell";

    ASSERT_TRUE(ChooseMenuItem("Window", "Hide All Palettes"));
    EXPECT_TRUE(WaitUntil(
        [&] {
            QPoint seen;
            return !FindIcon(desktop.Grab(), bar.frame, "SELECT_TOOL", &seen, false);
        },
        seconds(10)))
        << "the tool bar still shows after Window > Hide All Palettes";
    Keep("palettes hidden", desktop.Grab());

    ASSERT_TRUE(ChooseMenuItem("Window", "Hide All Palettes"));
    QPoint again;
    EXPECT_TRUE(WaitUntil([&] { return FindIcon(desktop.Grab(), bar.frame, "SELECT_TOOL", &again, false); },
                          seconds(10)))
        << "the tool bar did not come back";
    Keep("palettes shown again", desktop.Grab());
    EXPECT_LE((again - cell).manhattanLength(), 4) << "the tool bar came back elsewhere";
}
