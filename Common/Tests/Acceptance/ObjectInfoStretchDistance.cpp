// A drawing holding a 10-inch block standing on the origin, stretched 2 above its top, is opened and the
// stretched block taken by a fence and Window > Object Info chosen: Object Info shows the distance 2. 5 typed
// and applied makes the saved block 10 x 10 x 15 (its centroid 7.5 up); Edit > Undo gives back 10 x 10 x 12.
#include "Acceptance/FeaturePageScenario.h"

using namespace Acceptance;

namespace {

constexpr int kStretchSubtype = 52;
// Volumes on disk are compared to within a millionth of a cubic inch.
constexpr double kStretchTolerance = 1e-6;

} // namespace

TEST_F(FeaturePageScenario, ObjectInfoStretchDistance) {
    const auto expectBlockHeight = [](const SolidVolume& block, double height) {
        EXPECT_NEAR(block.values[1], height - 10, 1e-9) << "the stored stretch, inches";
        EXPECT_NEAR(block.volume, 10 * 10 * height, kStretchTolerance);
        EXPECT_NEAR(block.centroid[2], height / 2, kStretchTolerance)
            << "the block grew elsewhere than upward";
    };

    QImage still;
    ASSERT_TRUE(StartWithFixture("StretchedBlock.mvu", &still));
    TopWindow dialog;
    // A face of the stretched block stands for the block it was made from, whose page a double click
    // opens; the stretch itself is what a fence round it takes.
    ASSERT_TRUE(FenceForObjectInfo(BoxOfReds(still, Area()), &dialog));
    TopWindow rows;
    ASSERT_TRUE(PageRows(dialog, &rows));
    EXPECT_TRUE(WaitForNumberBeside(rows, "Distance", 2));

    ASSERT_TRUE(TypeBesideLabel(rows, "Distance", "5"));
    ClickObjectInfoApply(dialog);
    SolidVolume stretched{};
    ASSERT_TRUE(SavedSolidOf("stretched.mvu", kStretchSubtype, &stretched));
    expectBlockHeight(stretched, 15);

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    SolidVolume undone{};
    ASSERT_TRUE(SavedSolidOf("undone.mvu", kStretchSubtype, &undone));
    expectBlockHeight(undone, 12);
}
