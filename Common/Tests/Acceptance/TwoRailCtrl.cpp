// A circle swept from the Solid Profiles flyout along two rails with Ctrl held from the first rail's pick
// on: the prompt says what Ctrl does ("Ctrl held: pick the first rail ..."), and the sweep saved on disk
// has construction mode 1 (the profile scaled across the rails only) and the volume of the tube between
// the parallel rails, pi 8.
#include "Acceptance/Driver/ProfileScenario.h"

using namespace Acceptance;

TEST_F(ProfileScenario, TwoRailCtrl) {
    constexpr double kPi = 3.14159265358979323846;
    QImage shown;
    ASSERT_TRUE(OpenProfileDrawing("ProfileTwoRails.mvu", {kGreen, kBlue, kMagenta}, &shown));
    ASSERT_TRUE(PickProfileTool(TwoRailSweep, "closed profile to sweep along two rails"));
    ASSERT_TRUE(ClickCurve(shown, kGreen, "profile"));
    ASSERT_TRUE(WaitForPrompt("Pick the first rail"));
    desktop.KeyDown("Control_L");
    const bool said = WaitForPrompt("Ctrl held: pick the first rail");
    const bool first = ClickCurve(shown, kBlue, "first rail");
    const bool second =
        WaitForPrompt("Ctrl held: pick the second rail") && ClickCurve(shown, kMagenta, "second rail");
    const QRect rails = BoxOfColour(shown, Area(), kBlue) | BoxOfColour(shown, Area(), kMagenta);
    const QRect between(rails.left() + 8, rails.top() + 20, rails.width() - 16, rails.height() - 40);
    const bool built =
        second && WaitForSolid("the two-rail sweep", between, between.width() * between.height() / 3);
    desktop.KeyUp("Control_L");
    EXPECT_TRUE(said) << "holding Ctrl did not change the prompt";
    ASSERT_TRUE(first && second && built);

    std::vector<SolidVolume> solids = SavedSolids("two-rail.mvu");
    ASSERT_EQ(solids.size(), 1u);
    EXPECT_EQ(solids[0].subtype, 245);
    EXPECT_EQ(solids[0].optionWords[1], 1) << "the construction mode of a sweep made with Ctrl held";
    EXPECT_NEAR(solids[0].volume, kPi * 8, 0.02 * kPi * 8);
}
