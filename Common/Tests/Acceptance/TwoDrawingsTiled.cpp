// Two drawings opened from the command line and tiled side by side: a click in the window that is not
// current makes its drawing the one the commands work on, so that a line drawn there goes into that
// drawing alone; each window shows its own drawing before and after, and each drawing saved from its own
// window holds only what was drawn in it.
#include "Acceptance/Driver/TwoDrawingsScenario.h"

using namespace Acceptance;

TEST_F(TwoDrawingsScenario, TwoDrawingsTiled) {
    ASSERT_TRUE(StartWithCubesAndCones());
    QImage tiled;
    ASSERT_TRUE(TileCubesAndCones(&tiled));

    // A click on an empty spot of the cubes' window, then a line across its lower part.
    const int row = cubesArea.top() + cubesArea.height() * 3 / 4;
    const int from = cubesArea.left() + cubesArea.width() / 5, to = cubesArea.right() - cubesArea.width() / 5;
    desktop.Glide(from, cubesArea.top() + 60);
    desktop.Click(from, cubesArea.top() + 60);
    ASSERT_TRUE(PickFromFlyout({"LINE_RUBBER_BAND", "LINE_POLYLINE", "LINE_MIDDLE"}, "LINE_RUBBER_BAND"));
    ASSERT_TRUE(WaitForPrompt("start point"));
    desktop.Glide(from, row);
    desktop.Click(from, row);
    desktop.Glide(to, row);
    desktop.Click(to, row);
    desktop.Glide(to, row - 80);
    desktop.Key("Escape");
    const QRect along(from + 20, row - 3, to - from - 40, 7);
    EXPECT_TRUE(WaitForScreen(
        "line drawn",
        [&](const QImage& s) {
            return CountChanged(tiled, s, along) > along.width() * 3 / 4 &&
                   CountChanged(tiled, s, conesArea) < 200;
        },
        seconds(10)))
        << "the line does not show in the clicked window alone";

    // Each drawing saved from its own window: the cubes' first, then, after a click in it, the cones'.
    const std::string cubesSaved = FilesFolder() + "/cubes-saved.mvu";
    const std::string conesSaved = FilesFolder() + "/cones-saved.mvu";
    ASSERT_TRUE(SaveAs(cubesSaved));
    desktop.Glide(conesArea.left() + 40, conesArea.bottom() - 40);
    desktop.Click(conesArea.left() + 40, conesArea.bottom() - 40);
    ASSERT_TRUE(SaveAs(conesSaved));

    std::vector<EntityContents> cubesRead, conesRead;
    ASSERT_TRUE(ReadDrawingContents(cubesSaved, &cubesRead));
    ASSERT_TRUE(ReadDrawingContents(conesSaved, &conesRead));
    auto count = [](const std::vector<EntityContents>& entities, int kind) {
        int n = 0;
        for (const EntityContents& e : entities)
            n += e.kind == kind;
        return n;
    };
    EXPECT_EQ(count(cubesRead, 4), 3) << "the cubes' drawing as saved from its window";
    EXPECT_EQ(count(cubesRead, 9), 1) << "the line is not in the drawing it was drawn in";
    EXPECT_EQ(count(conesRead, 4), 12) << "the cones' drawing as saved from its window";
    EXPECT_EQ(count(conesRead, 9), 0) << "the line went into the other drawing";

    // Afterwards too each window shows its own drawing: the line stays in the cubes' window.
    EXPECT_TRUE(WaitForScreen(
        "after the saves",
        [&](const QImage& s) {
            return ShowsOwnDrawings(s, conesArea, cubesArea) &&
                   CountChanged(tiled, s, along) > along.width() * 3 / 4;
        },
        seconds(10)))
        << "after the saves a window shows the other drawing";
}
