// Two drawings tiled side by side: a press on a window's title bar, Ctrl+Tab and the Window menu's list
// of windows each make another drawing the current one, which File > Save As then writes; View > Redraw
// draws the current drawing in its own window and leaves the other window showing its own.
#include "Acceptance/Driver/TwoDrawingsScenario.h"

using namespace Acceptance;

TEST_F(TwoDrawingsScenario, SwitchDrawingWindows) {
    ASSERT_TRUE(StartWithCubesAndCones());
    ASSERT_TRUE(TileCubesAndCones(nullptr));
    auto solidsIn = [&](const std::string& path) {
        std::vector<SolidVolume> solids;
        EXPECT_TRUE(ReadSolidVolumes(path, &solids)) << path;
        return solids.size();
    };

    // The title bar lies just above each window's drawing.
    const QPoint cubesTitle(cubesArea.left() + 100, 106);
    desktop.Glide(cubesTitle.x(), cubesTitle.y());
    desktop.Click(cubesTitle.x(), cubesTitle.y());
    const std::string byTitle = FilesFolder() + "/bytitle.mvu";
    ASSERT_TRUE(SaveAs(byTitle));
    EXPECT_EQ(solidsIn(byTitle), 3u) << "a press on the cubes' title bar did not make their drawing current";

    desktop.Key("Tab", Control);
    const std::string byTab = FilesFolder() + "/bytab.mvu";
    ASSERT_TRUE(SaveAs(byTab));
    EXPECT_EQ(solidsIn(byTab), 12u) << "Ctrl+Tab did not make the cones' drawing current";

    // The cubes' window is named after the file it was saved to last.
    ASSERT_TRUE(ChooseMenuItem("Window", "bytitle.mvu"));
    const std::string byMenu = FilesFolder() + "/bymenu.mvu";
    ASSERT_TRUE(SaveAs(byMenu));
    EXPECT_EQ(solidsIn(byMenu), 3u) << "the Window menu's entry did not make the cubes' drawing current";

    // View > Redraw (Ctrl+R) draws the current drawing, the cubes, in their own window only.
    desktop.MoveTo(cubesArea.center().x(), cubesArea.bottom() - 30);
    desktop.Key("r", Control);
    EXPECT_TRUE(WaitForScreen(
        "redrawn", [&](const QImage& s) { return ShowsOwnDrawings(s, conesArea, cubesArea); }, seconds(10)))
        << "after View > Redraw a window shows the other drawing";
}
