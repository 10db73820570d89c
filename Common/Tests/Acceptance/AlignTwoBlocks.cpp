// The align tool of the transformed-copy flyout on two blocks drawn side by side and chosen with Edit >
// Select All: its first operation, align left, puts the left faces of both on the point clicked left of
// them, which the saved drawing shows as one X for both centroids with Y and Z kept; one Undo puts them
// back.
#include "Acceptance/Driver/ConeScenario.h"

#include <cmath>

using namespace Acceptance;

namespace {

// The tool-bar cell of the transformed-copy flyout shows the flyout's current cell.
const std::vector<std::string> kCopyCellIcons = {"XLATE_PATH", "XFORM_ALIGN", "XLATE_ARRAY", "WARP_STRETCH",
                                                 "WARP_TWIST"};

} // namespace

TEST_F(ConeScenario, AlignTwoBlocks) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    ASSERT_TRUE(PickFromFlyout({"SPHERE_1PT", "CONEUIO_3PT"}, "BLOCKUIO_3PT"));
    ASSERT_TRUE(WaitForPrompt("Block in a box"));
    const std::vector<QPoint> cells = SubToolCells();
    ASSERT_EQ(cells.size(), 3u) << "the block's three sub-tools";
    desktop.Click(cells[0].x(), cells[0].y());
    ASSERT_TRUE(WaitForPrompt("Block by base centre"));
    // Two blocks, the second right of and below the first.
    const QPoint first = Area().center() - QPoint(Area().width() / 10, Area().height() / 10);
    const QPoint second = Area().center() + QPoint(Area().width() / 6, Area().height() / 10);
    desktop.Glide(first.x(), first.y());
    desktop.Click(first.x(), first.y());
    ASSERT_TRUE(WaitUntil([&] { return desktop.FindWindow("*--", nullptr); }, seconds(10)))
        << "no block after the first click";
    const QImage one = desktop.Grab();
    desktop.Glide(second.x(), second.y());
    desktop.Click(second.x(), second.y());
    ASSERT_TRUE(WaitForScreen(
        "second block", [&](const QImage& s) { return CountChanged(one, s, Area()) > 200; }, seconds(10)))
        << "no second block after the second click";
    // Done with blocks: the Select tool.
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    ASSERT_TRUE(WaitForPrompt("Select"));

    const std::string drawn = FilesFolder() + "/blocks.mvu";
    ASSERT_TRUE(SaveAs(drawn));
    std::vector<SolidVolume> before;
    ASSERT_TRUE(ReadSolidVolumes(drawn, &before));
    ASSERT_EQ(before.size(), 2u);
    ASSERT_GT(std::fabs(before[0].centroid[0] - before[1].centroid[0]), 0.5) << "the blocks share their X";

    // Everything selected shows the blocks' edges in red.
    ASSERT_TRUE(ChooseMenuItem("Edit", "Select All"));
    ASSERT_TRUE(WaitForScreen(
        "selected", [&](const QImage& s) { return CountColour(s, Area(), qRgb(255, 0, 0)) > 200; },
        seconds(10)))
        << "Edit > Select All did not mark the blocks";
    ASSERT_TRUE(PickFlyoutCell(kCopyCellIcons, 1, 5));
    // The option menu offers align left first; with the selection made, the tool asks for the point.
    ASSERT_TRUE(WaitForPrompt("point to align to")) << "the align cell did not start the align tool";
    // Left of both blocks: both left faces come to this X.
    const QPoint target(Area().left() + Area().width() / 5, Area().center().y());
    // The click's change is judged against the blocks as they stand once the drawing has settled.
    QImage selected;
    ASSERT_TRUE(WaitForStillCone("selected blocks settled", &selected));
    desktop.Glide(target.x(), target.y());
    desktop.Click(target.x(), target.y());
    ASSERT_TRUE(WaitForScreen(
        "aligned", [&](const QImage& s) { return CountChanged(selected, s, Area()) > 200; }, seconds(10)))
        << "the click moved nothing";
    // The tool goes on with the same operation for the next point.
    ASSERT_TRUE(WaitForPrompt("point to align to"));

    const std::string aligned = FilesFolder() + "/aligned.mvu";
    ASSERT_TRUE(SaveAs(aligned));
    std::vector<SolidVolume> after;
    ASSERT_TRUE(ReadSolidVolumes(aligned, &after));
    ASSERT_EQ(after.size(), 2u);
    EXPECT_NEAR(after[0].centroid[0], after[1].centroid[0], 1e-6) << "the left faces are not aligned";
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_NEAR(after[i].volume, before[i].volume, 1e-6);
        EXPECT_NEAR(after[i].centroid[1], before[i].centroid[1], 1e-6) << "align left moved a block in Y";
        EXPECT_NEAR(after[i].centroid[2], before[i].centroid[2], 1e-6) << "align left moved a block in Z";
        EXPECT_LT(after[i].centroid[0], std::min(before[0].centroid[0], before[1].centroid[0]) - 0.1)
            << "the blocks did not come to the point left of them";
    }

    // One Undo takes both moves back.
    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitForScreen(
        "align undone", [&](const QImage& s) { return ConeShapeChanged(selected, s) < 500; }, seconds(10)))
        << "after Undo the blocks do not show where they stood";
    const std::string undone = FilesFolder() + "/undone.mvu";
    ASSERT_TRUE(SaveAs(undone));
    std::vector<SolidVolume> back;
    ASSERT_TRUE(ReadSolidVolumes(undone, &back));
    ASSERT_EQ(back.size(), 2u);
    for (size_t i = 0; i < 2; ++i)
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(back[i].centroid[axis], before[i].centroid[axis], 1e-6) << "one Undo did not restore";
}
