// On a drawing of a red 2-inch cube seen isometrically, the pattern cell of the Local Face flyout in its
// first kind (linear, 3 x 3 x 1 at spacing 1 in an inch drawing) and a fence around the whole cube pattern
// the whole body: saved, a pattern feature (subtype 57) keeps the counts 3, 3, 1 and the spacings 1, 1, 1,
// and its nine overlapping copies fuse into a 4 x 4 x 2 block of volume 32. Edit > Undo takes it away.
#include "Acceptance/Driver/BlendScenario.h"

#include <cmath>

using namespace Acceptance;

TEST_F(BlendScenario, PatternWholeCube) {
    QRect hexagon;
    ASSERT_TRUE(OpenIsometricCube(&hexagon));
    ASSERT_TRUE(PickFlyoutCell({"LOCAL_DRAFT", "LOCAL_MATCH", "LOCAL_MOVE", "LOCAL_OFFSET", "LOCAL_REMOVE",
                                "LOCAL_REPLACE", "SOLID_PARTLINE", "DEFORM_PRESSURE", "SOLID_PATTERN"},
                               8, 9) &&
                WaitForPrompt("Pick the solid or faces to pattern"));
    // A fence wide around the cube takes the whole solid.
    const QPoint margin(hexagon.width() / 3, hexagon.height() / 3);
    Drag(hexagon.topLeft() - margin, hexagon.bottomRight() + margin);

    SolidVolume pattern{};
    ASSERT_TRUE(WaitForSavedSolid(
        "patterned", 57, [](const SolidVolume& s) { return std::fabs(s.volume - 32) < 1e-6; }, &pattern))
        << "no pattern of volume 32: " << pattern.volume;
    EXPECT_EQ(pattern.optionWords[0], 3);
    EXPECT_EQ(pattern.optionWords[1], 3);
    EXPECT_EQ(pattern.optionWords[2], 1);
    EXPECT_EQ(pattern.values[0], 1);
    EXPECT_EQ(pattern.values[1], 1);

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    std::vector<SolidVolume> solids;
    EXPECT_TRUE(WaitUntil(
        [&] {
            solids = SaveAndRead("undone");
            return !solids.empty() && CountSubtype(solids, 57) == 0;
        },
        seconds(20)))
        << "Undo left " << CountSubtype(solids, 57) << " patterns";
}
