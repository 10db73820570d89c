// A drawing holding a unit cube stitched from its six sheets with the tolerances 0.01 and 0.02 is opened
// and the cube taken by a fence and Window > Object Info chosen: Object Info shows both tolerances. 0.005
// typed as the gap tolerance and applied: the saved cube holds 0.005 and keeps the edge tolerance 0.02,
// stitched again whole (volume 1); Edit > Undo gives back 0.01.
#include "Acceptance/FeaturePageScenario.h"

using namespace Acceptance;

namespace {

constexpr int kStitchedSubtype = 223;
// Volumes on disk are compared to within a millionth of a cubic inch: the cube's faces are planes.
constexpr double kCubeTolerance = 1e-6;

} // namespace

TEST_F(FeaturePageScenario, ObjectInfoStitchTolerance) {
    const auto expectStitchedWith = [](const SolidVolume& cube, double gap) {
        EXPECT_NEAR(cube.values[0], gap, 1e-12) << "the stored gap tolerance, inches";
        EXPECT_NEAR(cube.values[2], 0.02, 1e-12) << "the edge tolerance, untouched";
        EXPECT_NEAR(cube.volume, 1, kCubeTolerance) << "the cube stitched whole";
    };

    QImage still;
    ASSERT_TRUE(StartWithFixture("StitchedCube.mvu", &still));
    TopWindow dialog;
    ASSERT_TRUE(FenceForObjectInfo(BoxOfReds(still, Area()), &dialog));
    TopWindow rows;
    ASSERT_TRUE(PageRows(dialog, &rows));
    EXPECT_TRUE(WaitForNumberBeside(rows, "Gap tolerance", 0.01));
    EXPECT_TRUE(WaitForNumberBeside(rows, "Edge tolerance", 0.02));

    ASSERT_TRUE(TypeBesideLabel(rows, "Gap tolerance", "0.005"));
    ClickObjectInfoApply(dialog);
    SolidVolume applied{};
    ASSERT_TRUE(SavedSolidOf("applied.mvu", kStitchedSubtype, &applied));
    expectStitchedWith(applied, 0.005);

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    SolidVolume undone{};
    ASSERT_TRUE(SavedSolidOf("undone.mvu", kStitchedSubtype, &undone));
    expectStitchedWith(undone, 0.01);
}
