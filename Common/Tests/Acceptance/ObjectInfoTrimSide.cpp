// A drawing holding a 4 x 2 x 2 block about the origin trimmed by the plane x = 1, the 3-inch side kept
// (volume 12), is opened and the trimmed block taken by a fence and Window > Object Info chosen. "Keep the
// other side" checked and applied: the saved trim keeps the 1-inch side beyond the plane (volume 4, its
// centroid at x = 1.5); Edit > Undo gives back the side of volume 12.
#include "Acceptance/FeaturePageScenario.h"

using namespace Acceptance;

namespace {

constexpr int kTrimSideSubtype = 228;
// Volumes and centroids on disk are compared to within a millionth: the trimmed block's faces are planes.
constexpr double kTrimSideTolerance = 1e-6;

} // namespace

TEST_F(FeaturePageScenario, ObjectInfoTrimSide) {
    const auto expectSide = [](const SolidVolume& trim, int reversed, double volume, double middleX) {
        EXPECT_EQ(trim.optionWords[0], reversed) << "the stored side";
        EXPECT_NEAR(trim.volume, volume, kTrimSideTolerance * volume);
        EXPECT_NEAR(trim.centroid[0], middleX, kTrimSideTolerance) << "the side kept lies elsewhere";
    };

    QImage still;
    ASSERT_TRUE(StartWithFixture("TrimmedBlock.mvu", &still));
    TopWindow dialog;
    ASSERT_TRUE(FenceForObjectInfo(BoxOfReds(still, Area()), &dialog));
    TopWindow rows;
    ASSERT_TRUE(PageRows(dialog, &rows));
    // The box's words read apart: its first one, unique on the page, is clicked.
    ASSERT_TRUE(ClickText("the side box", rows.frame, "Keep"));
    ClickObjectInfoApply(dialog);
    SolidVolume reversed{};
    ASSERT_TRUE(SavedSolidOf("reversed.mvu", kTrimSideSubtype, &reversed));
    expectSide(reversed, 1, 4, 1.5);

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    SolidVolume undone{};
    ASSERT_TRUE(SavedSolidOf("undone.mvu", kTrimSideSubtype, &undone));
    expectSide(undone, 0, 12, -0.5);
}
