// A drawing holding a 10-inch block about the origin whose top is offset a quarter outward is opened and the
// block double-clicked: Object Info shows the offset 0.25. 1 typed and applied pushes the top 1 out (the
// saved volume 10 x 10 x 11); Edit > Undo gives back 10 x 10 x 10.25.
#include "Acceptance/FeaturePageScenario.h"

using namespace Acceptance;

namespace {

constexpr int kOffsetFaceSubtype = 239;
// Volumes on disk are compared to within a thousandth of a cubic inch, as the fixture's own writer
// compares the offset body.
constexpr double kOffsetTolerance = 1e-3;

} // namespace

TEST_F(FeaturePageScenario, ObjectInfoOffsetFaceDistance) {
    QImage still;
    ASSERT_TRUE(StartWithFixture("OffsetFace.mvu", &still));
    TopWindow dialog;
    ASSERT_TRUE(DoubleClickForObjectInfo(BoxOfReds(still, Area()).center(), &dialog))
        << "a double click on the offset block opened no Object Info";
    TopWindow rows;
    ASSERT_TRUE(PageRows(dialog, &rows));
    EXPECT_TRUE(WaitForNumberBeside(rows, "Wall", 0.25));

    ASSERT_TRUE(TypeBesideLabel(rows, "Wall", "1"));
    ClickObjectInfoApply(dialog);
    SolidVolume pushed{};
    ASSERT_TRUE(SavedSolidOf("pushed.mvu", kOffsetFaceSubtype, &pushed));
    EXPECT_NEAR(pushed.values[0], 1, 1e-9) << "the stored offset";
    EXPECT_NEAR(pushed.volume, 10 * 10 * 11, kOffsetTolerance)
        << "the top did not move out by the offset typed";

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    SolidVolume undone{};
    ASSERT_TRUE(SavedSolidOf("undone.mvu", kOffsetFaceSubtype, &undone));
    EXPECT_NEAR(undone.values[0], 0.25, 1e-9);
    EXPECT_NEAR(undone.volume, 10 * 10 * 10.25, kOffsetTolerance) << "one Undo did not take the offset back";
}
