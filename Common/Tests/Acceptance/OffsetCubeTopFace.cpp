// On a drawing of a red 2-inch cube seen isometrically, the offset cell of the Local Face flyout and a
// click on the cube's top face push that face out by the shown distance 0.25: saved, an offset-faces
// solid of volume 2 x 2 x 2.25 = 9 stands for the cube. Typing 0.5 into the distance field pushes it to
// 2 x 2 x 2.5 = 10; Edit > Undo takes the typed distance back to 9, and a second Undo the offset itself.
#include "Acceptance/Driver/BlendScenario.h"

#include <cmath>

using namespace Acceptance;

TEST_F(BlendScenario, OffsetCubeTopFace) {
    QRect hexagon;
    ASSERT_TRUE(OpenIsometricCube(&hexagon));
    ASSERT_TRUE(PickFlyoutCell({"LOCAL_DRAFT", "LOCAL_MATCH", "LOCAL_MOVE", "LOCAL_OFFSET", "LOCAL_REMOVE",
                                "LOCAL_REPLACE", "SOLID_PARTLINE", "DEFORM_PRESSURE", "SOLID_PATTERN"},
                               3, 9) &&
                WaitForPrompt("Pick the faces to offset"));
    // The top face lies over the bottom one: the click offers both, the nearest first. Either pushed out
    // gives the same volume.
    const std::set<unsigned long> before = WindowIds();
    ClickAt(OnTopFace(hexagon));
    ASSERT_TRUE(ChooseFromPickList(before, "Face"));
    auto near = [](double volume) {
        return [volume](const SolidVolume& s) { return std::fabs(s.volume - volume) < 1e-6; };
    };
    SolidVolume offset{};
    ASSERT_TRUE(WaitForSavedSolid("offset", 239, near(9), &offset))
        << "no offset of volume 9: " << offset.volume;

    ASSERT_TRUE(TypeIntoField("Distance:", "0.5"));
    ASSERT_TRUE(WaitForSavedSolid("typed", 239, near(10), &offset))
        << "the typed 0.5 gave volume " << offset.volume;

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    ASSERT_TRUE(WaitForSavedSolid("undone-typed", 239, near(9), &offset))
        << "Undo of the typed distance left volume " << offset.volume;
    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    std::vector<SolidVolume> solids;
    EXPECT_TRUE(WaitUntil(
        [&] {
            solids = SaveAndRead("undone");
            return CountSubtype(solids, 239) == 0 && !solids.empty();
        },
        seconds(20)))
        << "a second Undo left " << CountSubtype(solids, 239) << " offsets";
}
