// A drawing holding a pipe of outer diameter 10 and inner diameter 8 along a 10-inch line is opened and the
// pipe double-clicked: Object Info shows 10, 8 and the wall 1. A wall of 3 applied leaves the inner radius
// 2 (the saved volume pi (25 - 4) 10); a wall of 6, thicker than the radius, makes the pipe solid (inner
// radius 0, pi 25 10). Each Apply is one Edit > Undo.
#include "Acceptance/FeaturePageScenario.h"

using namespace Acceptance;

namespace {

double PipeVolume(double outer, double inner) {
    return kPi * (outer * outer - inner * inner) * 10;
}
// Volumes on disk are compared to within a millionth of a cubic inch.
constexpr double kPipeTolerance = 1e-6;

} // namespace

TEST_F(FeaturePageScenario, ObjectInfoPipeWall) {
    QImage still;
    ASSERT_TRUE(StartWithFixture("PipeOnLine.mvu", &still));
    TopWindow dialog;
    ASSERT_TRUE(DoubleClickForObjectInfo(BoxOfReds(still, Area()).center(), &dialog))
        << "a double click on the pipe opened no Object Info";
    EXPECT_TRUE(WaitForNumberBeside(dialog, "Outer diameter", 10));
    // The second "diameter" down the page (the reader may miss the start of "Inner").
    EXPECT_TRUE(WaitForNumberBeside(dialog, "diameter", 8, 1)) << "the inner diameter";
    EXPECT_TRUE(WaitForNumberBeside(dialog, "Wall", 1));

    ASSERT_TRUE(TypeBesideLabel(dialog, "Wall", "3"));
    ClickObjectInfoApply(dialog);
    SolidVolume thick{};
    ASSERT_TRUE(SavedSolidOf("thick.mvu", 217, &thick));
    EXPECT_NEAR(thick.values[1], 2, 1e-9) << "the inner radius";
    EXPECT_NEAR(thick.volume, PipeVolume(5, 2), kPipeTolerance);

    ASSERT_TRUE(TypeBesideLabel(dialog, "Wall", "6"));
    ClickObjectInfoApply(dialog);
    SolidVolume solid{};
    ASSERT_TRUE(SavedSolidOf("solid.mvu", 217, &solid));
    EXPECT_NEAR(solid.values[1], 0, 1e-9) << "a wall thicker than the radius leaves no bore";
    EXPECT_NEAR(solid.values[0], 5, 1e-9) << "the outer radius";
    EXPECT_NEAR(solid.volume, PipeVolume(5, 0), kPipeTolerance);

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    SolidVolume back{};
    ASSERT_TRUE(SavedSolidOf("back.mvu", 217, &back));
    EXPECT_NEAR(back.values[1], 2, 1e-9) << "one Undo takes back one Apply";
    EXPECT_NEAR(back.volume, PipeVolume(5, 2), kPipeTolerance);
    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    SolidVolume made{};
    ASSERT_TRUE(SavedSolidOf("made.mvu", 217, &made));
    EXPECT_NEAR(made.values[1], 4, 1e-9);
    EXPECT_NEAR(made.volume, PipeVolume(5, 4), kPipeTolerance);
}
