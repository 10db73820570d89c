// On a drawing of two coaxial circles of radius 1 (the trunk) and, beyond them, two circles of radius 0.5
// either side of the axis (all seen from the top, edge on), the Solid Profiles flyout's branch cell, a fence
// round the trunk's two circles and a click on each small circle branch the trunk into two: saved, one
// branch solid that stores the trunk's 2 curves, its construction mode 2 for three branches, and 1 curve for
// each of the two branches (0 for the three not asked). Edit > Undo takes it away.
#include "Acceptance/Driver/ProfileScenario.h"

using namespace Acceptance;

TEST_F(ProfileScenario, BranchTrunkIntoTwo) {
    QImage shown;
    ASSERT_TRUE(OpenProfileDrawing("ProfileBranches.mvu", {kGreen, kMagenta, kOrange, kBlue}, &shown));
    const QRect trunk = BoxOfColour(shown, Area(), kGreen) | BoxOfColour(shown, Area(), kMagenta);
    ASSERT_TRUE(
        PickFlyoutCell({"SOLID_EXTRUDE", "SOLID_LATHE", "SOLID_SWEEP", "SOLID_PIPE", "SOLID_2RAIL_SWEEP"}, 8,
                       9) &&
        WaitForPrompt("first branch"));
    Fence(trunk.adjusted(-12, -12, 12, 12));
    ASSERT_TRUE(WaitForPrompt("second branch"));
    ASSERT_TRUE(ClickCurve(shown, kOrange, "the upper small circle"));
    ASSERT_TRUE(WaitForPrompt("third branch"));
    ASSERT_TRUE(ClickCurve(shown, kBlue, "the lower small circle"));

    int saves = 0;
    std::vector<SolidVolume> solids;
    auto branches = [&] {
        solids = SavedSolids("branch" + std::to_string(++saves) + ".mvu");
        std::vector<SolidVolume> found;
        for (const SolidVolume& s : solids)
            if (s.subtype == 55)
                found.push_back(s);
        return found;
    };
    std::vector<SolidVolume> made;
    ASSERT_TRUE(WaitUntil([&] { return (made = branches()).size() == 1; }, seconds(20)))
        << made.size() << " branch solids saved";
    const SolidVolume& b = made[0];
    EXPECT_EQ(b.optionWords[0], 2) << "the trunk's curves";
    EXPECT_EQ(b.optionWords[1], 2) << "three branches";
    EXPECT_EQ(b.values[0], 1) << "the second branch's curves";
    EXPECT_EQ(b.values[1], 1) << "the third branch's curves";
    EXPECT_EQ(b.values[2] + b.values[3] + b.values[4], 0) << "branches not asked";

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitUntil([&] { return branches().empty(); }, seconds(20))) << "Undo left the branch";
}
