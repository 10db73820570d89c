// A drawing holding a wall 1 thick swept down from a 6-inch line 3 above a 10 x 10 x 2 block onto it is
// opened and the wall taken by a fence and Window > Object Info chosen: Object Info shows the thickness 1.
// 2 typed and applied: the saved wall holds 2 and the block with its wall measures 200 + 6 x 2 x 3; Edit >
// Undo gives back the wall 1 thick.
#include "Acceptance/FeaturePageScenario.h"

using namespace Acceptance;

namespace {

constexpr int kSweptWallSubtype = 227;
// The block under the wall and the wall's length and height over it.
constexpr double kBlockVolume = 10 * 10 * 2;
constexpr double kWallLength = 6;
constexpr double kWallHeight = 3;
// Volumes on disk are compared to within a thousandth of a cubic inch, as the rebuild's own test compares.
constexpr double kWallTolerance = 1e-3;

} // namespace

TEST_F(FeaturePageScenario, ObjectInfoSweptWallThickness) {
    const auto expectWallOf = [](const SolidVolume& wall, double thickness) {
        EXPECT_NEAR(wall.values[0], thickness, 1e-9) << "the stored thickness, inches";
        EXPECT_NEAR(wall.volume, kBlockVolume + kWallLength * thickness * kWallHeight, kWallTolerance)
            << "the block with a wall " << thickness << " thick";
    };

    QImage still;
    ASSERT_TRUE(StartWithFixture("SweptWall.mvu", &still));
    TopWindow dialog;
    ASSERT_TRUE(FenceForObjectInfo(BoxOfReds(still, Area()), &dialog));
    EXPECT_TRUE(WaitForNumberBeside(dialog, "Thickness", 1));

    ASSERT_TRUE(TypeBesideLabel(dialog, "Thickness", "2"));
    ClickObjectInfoApply(dialog);
    SolidVolume thicker{};
    ASSERT_TRUE(SavedSolidOf("thicker.mvu", kSweptWallSubtype, &thicker));
    expectWallOf(thicker, 2);

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    SolidVolume undone{};
    ASSERT_TRUE(SavedSolidOf("undone.mvu", kSweptWallSubtype, &undone));
    expectWallOf(undone, 1);
}
