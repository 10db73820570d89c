// A cone made with the cone command is selected and the Object Info dialog is opened from the Window
// menu: it shows the Entity Data tab, and its status names one entity.
#include "Acceptance/Driver/ConeScenario.h"

using namespace Acceptance;

TEST_F(ConeScenario, ObjectInfoOnCone) {
    ASSERT_TRUE(StartCone(ConeMode::OnePoint));
    ASSERT_TRUE(ClickCone(ConeMode::OnePoint));
    int pixels = 0;
    ASSERT_TRUE(WaitForCone(
        "cone made", [](int n) { return n > 500; }, &pixels))
        << pixels;
    // A double click on the Select tool's cell selects everything: the cone.
    TopWindow bar;
    QPoint cell;
    ASSERT_TRUE(FindToolBar(&bar));
    ASSERT_TRUE(FindIcon(desktop.Grab(), bar.frame, "SELECT_TOOL", &cell)) << "no Select tool cell";
    desktop.DoubleClick(cell.x(), cell.y());
    ASSERT_TRUE(ChooseMenuItem("Window", "Object Info"));
    TopWindow dialog;
    ASSERT_TRUE(WaitForWindow("Object Info", &dialog)) << "no Object Info window from the Window menu";

    std::string read;
    const bool shown = WaitUntil(
        [&] {
            const auto lines = ReadWindowText(dialog);
            read = Joined(lines);
            return FindText(lines, "Entity Data") && FindText(lines, "Entity: 1");
        },
        seconds(10));
    Note("dialog read: " + read);
    EXPECT_TRUE(shown) << read;
    Look("dialog shown");
}
