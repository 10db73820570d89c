// A drawing holding a 10-inch block whose top face is moved from (0, 0, 0) to (0, 0, 5) is opened and the
// moved face double-clicked: Object Info shows the distance 5 and the direction 0, 0, 1. 8 typed as the
// distance and applied moves the top to 18 above the bottom (the saved volume 10 x 10 x 18); Edit > Undo
// gives back 10 x 10 x 15; then 1 typed as the direction's x moves the face 5 along (1, 0, 1), raising the
// top 5 / sqrt 2.
#include "Acceptance/FeaturePageScenario.h"

#include <cmath>

using namespace Acceptance;

namespace {

// Volumes on disk are compared to within a millionth of a cubic inch.
constexpr double kFaceMoveTolerance = 1e-6;

} // namespace

TEST_F(FeaturePageScenario, ObjectInfoFaceMoveDistance) {
    QImage still;
    ASSERT_TRUE(StartWithFixture("MovedFace.mvu", &still));
    TopWindow dialog;
    ASSERT_TRUE(DoubleClickForObjectInfo(BoxOfReds(still, Area()).center(), &dialog))
        << "a double click on the moved face opened no Object Info";
    EXPECT_TRUE(WaitForNumberBeside(dialog, "Distance", 5));
    EXPECT_TRUE(WaitForNumberBeside(dialog, "Direction X", 0));
    // The direction's z field stands too close below y's for the reader to tell the two apart; the z of 1
    // is judged by what a typed x makes of the direction below.
    EXPECT_TRUE(WaitForNumberBeside(dialog, "Y offset", 0));

    ASSERT_TRUE(TypeBesideLabel(dialog, "Distance", "8"));
    ClickObjectInfoApply(dialog);
    SolidVolume moved{};
    ASSERT_TRUE(SavedSolidOf("moved.mvu", 234, &moved));
    EXPECT_NEAR(moved.volume, 10 * 10 * 18, kFaceMoveTolerance) << "the top did not move 8 from where it was";
    EXPECT_NEAR(moved.centroid[2], 4, 1e-6) << "the block grew elsewhere than upward";

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    SolidVolume undone{};
    ASSERT_TRUE(SavedSolidOf("undone.mvu", 234, &undone));
    EXPECT_NEAR(undone.volume, 10 * 10 * 15, kFaceMoveTolerance) << "one Undo did not take the move back";

    // x := 1 over the direction shown, (0, 0, 1), turns the move of 5 to (1, 0, 1) / |(1, 0, 1)|: the top
    // rises 5 / sqrt 2 (a z of 0 would have moved it along itself, leaving the block 10 high).
    ASSERT_TRUE(TypeBesideLabel(dialog, "Direction X", "1"));
    ClickObjectInfoApply(dialog);
    SolidVolume slanted{};
    ASSERT_TRUE(SavedSolidOf("slanted.mvu", 234, &slanted));
    EXPECT_NEAR(slanted.volume, 10 * 10 * (10 + 5 / std::sqrt(2.0)), kFaceMoveTolerance)
        << "the move did not keep the direction's z of 1";
}
