// A circle of radius 0.5 swept from the Solid Profiles flyout along a line 6 long, with the path type that
// moves the profile to the path's start from a clicked point of it: a cylinder of pi 0.25 6 on disk, with
// the start marker (a point) kept beside it. One Edit > Undo takes the sweep, its profile surface and the
// marker away together.
#include "Acceptance/Driver/ProfileScenario.h"

using namespace Acceptance;

TEST_F(ProfileScenario, SweepStartMarker) {
    constexpr double kPi = 3.14159265358979323846;
    QImage shown;
    ASSERT_TRUE(OpenProfileDrawing("ProfileSweepPath.mvu", {kGreen, kMagenta}, &shown));
    ASSERT_TRUE(PickProfileTool(Sweep, "Pick the profile to sweep"));
    // The first menu's second entry moves the profile to the path from a point clicked on it.
    ASSERT_TRUE(ChooseOption("Place", 1, "Move Profile"));
    ASSERT_TRUE(WaitForPrompt("Pick the profile to sweep"));
    ASSERT_TRUE(ClickCurve(shown, kGreen, "circle"));
    ASSERT_TRUE(WaitForPrompt("start of the path"));
    ASSERT_TRUE(ClickCurve(shown, kGreen, "circle"));
    ASSERT_TRUE(WaitForPrompt("path to sweep along"));
    ASSERT_TRUE(ClickCurve(shown, kMagenta, "path"));
    const QRect path = BoxOfColour(shown, Area(), kMagenta);
    ASSERT_TRUE(WaitForSolid("the swept cylinder", path.adjusted(-6, 10, 6, -10), path.height()));

    std::vector<EntityContents> entities;
    std::vector<SolidVolume> solids = SavedSolids("swept.mvu", &entities);
    ASSERT_EQ(solids.size(), 1u);
    EXPECT_EQ(solids[0].subtype, 3);
    EXPECT_NEAR(solids[0].volume, kPi * 0.25 * 6, 0.01);
    EXPECT_EQ(solids[0].optionWords[0], 0) << "path type 0: the profile moved to the path";
    EXPECT_EQ(CountKind(entities, 8, 0) + CountKind(entities, 8, 1), 1) << "the start marker";
    EXPECT_EQ(CountKind(entities, 15, 36), 1) << "the profile surface";

    ASSERT_TRUE(ChooseMenuItem("Edit", "Undo Create Sweep"));
    solids = SavedSolids("unswept.mvu", &entities);
    EXPECT_TRUE(solids.empty()) << "the sweep stayed after Undo";
    EXPECT_EQ(CountKind(entities, 8, 0) + CountKind(entities, 8, 1), 0) << "the marker stayed after Undo";
    EXPECT_EQ(CountKind(entities, 15, 36), 0) << "the profile surface stayed after Undo";
}
