// On a drawing of a block 4 long, 1 deep and 3 high (volume 12) with a unit square of four lines standing
// in front of it, the Solid Profiles flyout's cut-out cell, a click on the block, a fence round the square
// and two clicks for a direction 1 long (the square's half unit to the block and half its depth) cut the
// square's shape half-way into the block: saved, 12 - 0.5 = 11.5 (within 0.05, the clicks' pixels). The
// direction typed on the prompt bar as (0, 2, 0) makes the cut run straight through the block's depth:
// saved, the cut-out solid holds 12 - 1 = 11, and it is the one cut-out: the typed direction changed the
// cut just made.
#include "Acceptance/Driver/ProfileScenario.h"

#include <cmath>

using namespace Acceptance;

TEST_F(ProfileScenario, CutoutSquareThroughBlock) {
    QImage shown;
    ASSERT_TRUE(OpenProfileDrawing("ProfileCutout.mvu", {kBlue}, &shown));
    // The block is shaded: the filled region, not a curve's colour.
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
    desktop.Click(block.center().x(), block.center().y());
    ASSERT_TRUE(WaitForPrompt("profile to cut out"));
    Fence(square.adjusted(-15, -15, 15, 15));
    ASSERT_TRUE(WaitForPrompt("cut-out's direction"));
    const QPoint from(square.center().x(), square.bottom() + 40);
    // One unit up the screen: the block is 4 wide on it.
    const QPoint to(square.center().x(), from.y() - block.width() / 4);
    desktop.Glide(from.x(), from.y());
    desktop.Click(from.x(), from.y());
    desktop.Glide(to.x(), to.y());
    desktop.Click(to.x(), to.y());
    auto cutOf = [](const std::vector<SolidVolume>& solids) {
        for (const SolidVolume& s : solids)
            if (s.subtype == 218)
                return s.volume;
        return -1.0;
    };
    std::vector<SolidVolume> solids;
    ASSERT_TRUE(WaitUntil([&] { return cutOf(solids = SavedSolids("cut.mvu")) > 0; }, seconds(20)))
        << "no cut-out saved";
    const double clicked = double(from.y() - to.y()) * 4.0 / block.width();
    EXPECT_NEAR(cutOf(solids), 12 - (clicked - 0.5), 0.05) << "clicked length " << clicked;
    // The Y and Z fields are reached from X by Tab, the order a user types them in.
    ASSERT_TRUE(TypeIntoField("X offset:", "0", "Tab"));
    desktop.Key("a", Control);
    desktop.Type("2");
    desktop.Key("Tab");
    desktop.Key("a", Control);
    desktop.Type("0");
    desktop.Key("Return");
    double volume = -1;
    EXPECT_TRUE(
        WaitUntil([&] { return std::fabs((volume = cutOf(solids = SavedSolids("typed.mvu"))) - 11) < 1e-6; },
                  seconds(20)))
        << "the cut-out holds " << volume;
    std::string subtypes;
    int cuts = 0;
    for (const SolidVolume& s : solids) {
        subtypes += " " + std::to_string(s.subtype);
        cuts += s.subtype == 218 ? 1 : 0;
    }
    EXPECT_EQ(cuts, 1) << "one cut-out, the typed direction changed it:" << subtypes;
}
