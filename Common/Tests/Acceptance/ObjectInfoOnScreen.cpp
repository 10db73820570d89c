// Window > Object Info on a selected cone: the dialog opens inside the frame's right edge and, once its
// cone page shows (which widens it for its labels, "Base diameter:" the widest), still lies wholly on the
// 1600-pixel screen: its right edge at most the screen's last column, no tolerance.
#include "Acceptance/Driver/ConeScenario.h"

using namespace Acceptance;

TEST_F(ConeScenario, ObjectInfoOnScreen) {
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
    ASSERT_TRUE(WaitForWindow("Object Info", &dialog));

    // Waits for the cone's page, taking the dialog's frame again at every look: the page widens it.
    const int screenRight = desktop.Grab().width() - 1;
    std::vector<TextLine> text;
    const bool shown = WaitUntil(
        [&] {
            if (!desktop.FindWindow("Object Info", &dialog))
                return false;
            text = ReadWindowText(dialog);
            return FindText(text, "Base diameter:");
        },
        seconds(20));
    Look("the cone page");
    EXPECT_TRUE(shown) << "the dialog at " << dialog.frame.x() << "," << dialog.frame.y() << " "
                       << dialog.frame.width() << "x" << dialog.frame.height() << " reads:\n"
                       << JoinText(text);
    EXPECT_GE(dialog.frame.left(), 0);
    EXPECT_LE(dialog.frame.right(), screenRight)
        << "the dialog at " << dialog.frame.x() << " is " << dialog.frame.width() << " wide";
}
