// The cut-out of the unit square into the block of 12, with Ctrl held from the click on the block to the
// last direction click: the block is kept, so the saved drawing holds the untouched block of 12 as a solid
// of its own beside the cut-out, which stands for the square's piece of the block (the depth the clicked
// length reaches into it, at most the block's depth of 1).
#include "Acceptance/Driver/ProfileScenario.h"

#include <algorithm>
#include <cmath>

using namespace Acceptance;

TEST_F(ProfileScenario, CutoutKeepsBlockWithCtrl) {
    QImage shown;
    ASSERT_TRUE(OpenProfileDrawing("ProfileCutout.mvu", {kBlue}, &shown));
    QRect block;
    ASSERT_TRUE(WaitForScreen(
        "the block shaded",
        [&](const QImage& s) {
            block = FilledBox(s);
            return block.width() > 100 && block.height() > 30;
        },
        seconds(10), &shown));
    const QRect square = BoxOfColour(shown, Area(), kBlue);
    ASSERT_TRUE(
        PickFlyoutCell({"SOLID_EXTRUDE", "SOLID_LATHE", "SOLID_SWEEP", "SOLID_PIPE", "SOLID_2RAIL_SWEEP"}, 4,
                       9) &&
        WaitForPrompt("solid to cut"));
    desktop.Glide(block.center().x(), block.center().y());
    desktop.KeyDown("Control_L");
    desktop.Click(block.center().x(), block.center().y());
    const bool profileAsked = WaitForPrompt("profile to cut out");
    if (profileAsked)
        Fence(square.adjusted(-15, -15, 15, 15));
    const bool directionAsked = profileAsked && WaitForPrompt("cut-out's direction");
    const QPoint from(square.center().x(), square.bottom() + 40);
    const QPoint to(square.center().x(), block.top() - 10);
    if (directionAsked) {
        desktop.Glide(from.x(), from.y());
        desktop.Click(from.x(), from.y());
        desktop.Glide(to.x(), to.y());
        desktop.Click(to.x(), to.y());
    }
    ASSERT_TRUE(WaitForPrompt("solid to cut"));
    desktop.KeyUp("Control_L");
    ASSERT_TRUE(directionAsked);
    std::vector<SolidVolume> solids;
    int saves = 0;
    double cut = -1, kept = -1;
    EXPECT_TRUE(WaitUntil(
        [&] {
            solids = SavedSolids("kept" + std::to_string(++saves) + ".mvu");
            cut = kept = -1;
            for (const SolidVolume& s : solids) {
                if (s.subtype == 218)
                    cut = s.volume;
                else
                    kept = s.volume;
            }
            return cut > 0;
        },
        seconds(20)))
        << "no cut-out saved";
    EXPECT_NEAR(kept, 12, 1e-6) << "the block is kept whole";
    EXPECT_EQ(solids.size(), 2u);
    // The square's piece of the block: the part of the swept square, from half a unit in front of the
    // block along the clicked length, inside the block's depth of 1 (the block is 4 wide on the screen).
    const double length = double(from.y() - to.y()) * 4.0 / block.width();
    EXPECT_NEAR(cut, std::min(1.0, std::max(0.0, length - 0.5)), 0.05) << "clicked length " << length;
}
