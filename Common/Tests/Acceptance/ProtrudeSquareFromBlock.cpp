// On the drawing of a block 4 long, 1 deep and 3 high (volume 12) with a unit square of lines standing
// half a unit in front of it, the Solid Profiles flyout's protrusion cell, a click on the block, a fence
// round the square and two clicks for a direction protrude the square along the clicked length L: the
// saved protrusion holds 12 + 0.5 + (L - 1.5 past the block's back, when longer). With
// the option menu's third entry the protrusion asks for its direction with the same prompt, not the one for
// a picked face.
#include "Acceptance/Driver/ProfileScenario.h"

#include <algorithm>
#include <cmath>

using namespace Acceptance;

TEST_F(ProfileScenario, ProtrudeSquareFromBlock) {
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
        PickFlyoutCell({"SOLID_EXTRUDE", "SOLID_LATHE", "SOLID_SWEEP", "SOLID_PIPE", "SOLID_2RAIL_SWEEP"}, 5,
                       9) &&
        WaitForPrompt("solid to protrude from"));
    auto protrude = [&](const std::string& prompt) {
        desktop.Glide(block.center().x(), block.center().y());
        desktop.Click(block.center().x(), block.center().y());
        if (!WaitForPrompt("profile to protrude"))
            return false;
        Fence(square.adjusted(-15, -15, 15, 15));
        return WaitForPrompt(prompt);
    };
    ASSERT_TRUE(protrude("protrusion's direction"));
    const QPoint from(square.center().x(), square.bottom() + 40);
    const QPoint to(square.center().x(), block.top() - 10);
    desktop.Glide(from.x(), from.y());
    desktop.Click(from.x(), from.y());
    desktop.Glide(to.x(), to.y());
    desktop.Click(to.x(), to.y());
    int saves = 0;
    auto protrusionOf = [](const std::vector<SolidVolume>& solids) {
        for (const SolidVolume& s : solids)
            if (s.subtype == 219)
                return s.volume;
        return -1.0;
    };
    ASSERT_TRUE(WaitUntil(
        [&] { return protrusionOf(SavedSolids("protruded" + std::to_string(++saves) + ".mvu")) > 0; },
        seconds(20)))
        << "no protrusion saved";
    // The protrusion runs from the square's plane, half a unit in front of the block, along the clicked
    // direction (straight back on the screen, so along +y): through the half unit before the block, then
    // past its back when longer than 1.5. The block is 4 wide on the screen.
    const double length = double(from.y() - to.y()) * 4.0 / block.width();
    const double expected = 12 + 0.5 + std::max(0.0, length - 1.5);
    double volume = -1;
    EXPECT_NEAR(volume = protrusionOf(SavedSolids("measured.mvu")), expected, 0.05)
        << "clicked length " << length;

    // The third entry of the option menu: no face to pick, the same direction prompt.
    ASSERT_TRUE(WaitForPrompt("solid to protrude from"));
    ASSERT_TRUE(ChooseOption("Blind", 2, "solid to protrude from"));
    EXPECT_TRUE(protrude("protrusion's direction"));
}
