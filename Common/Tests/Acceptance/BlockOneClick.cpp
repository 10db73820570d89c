// The block from the Solid Primitives flyout: it starts in its box mode, its first sub-tool makes a block
// of the default size by one click in the drawing window, and a length typed on the prompt bar changes it.
#include "Acceptance/Driver/ConeScenario.h"

using namespace Acceptance;

TEST_F(ConeScenario, BlockOneClick) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    ASSERT_TRUE(PickFromFlyout({"SPHERE_1PT", "CONEUIO_3PT"}, "BLOCKUIO_3PT"));
    ASSERT_TRUE(WaitForPrompt("Block in a box")) << "the block tool did not start in its box mode";
    const std::vector<QPoint> cells = SubToolCells();
    ASSERT_EQ(cells.size(), 3u) << "the block's three sub-tools";
    desktop.Click(cells[0].x(), cells[0].y());
    ASSERT_TRUE(WaitForPrompt("Block by base centre"));

    // The work plane's axes are on the screen before any block.
    int axes = 0;
    ASSERT_TRUE(WaitForCone(
        "empty drawing", [](int) { return true; }, &axes));
    const QPoint centre = Area().center();
    desktop.Glide(centre.x(), centre.y());
    desktop.Click(centre.x(), centre.y());
    ASSERT_TRUE(WaitUntil([&] { return desktop.FindWindow("*--", nullptr); }, seconds(10)))
        << "the drawing was not marked changed after the click";
    int block = 0;
    ASSERT_TRUE(WaitForCone(
        "block made", [&](int n) { return n >= axes + 1000; }, &block))
        << "the shaded block shows as " << block << " pixels";

    // Three times as long: the block on the bar grows.
    ASSERT_TRUE(TypeIntoField("Length:", "3"));
    int longer = 0;
    EXPECT_TRUE(WaitForCone(
        "longer block", [&](int n) { return n > block + (block - axes) / 2; }, &longer))
        << "after the typed length the block shows as " << longer << " pixels, before as " << block;
}
