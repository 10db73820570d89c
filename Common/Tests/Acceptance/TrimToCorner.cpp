// The trim to corner of the Trim flyout on two lines drawn with the line tool that stop short of each
// other: a click on each lengthens both to their corner, as one step ("Undo Trim Corner"). The same on two
// lines that cross keeps the parts clicked and drops the parts beyond the corner.
#include "Acceptance/Driver/CornerScenario.h"

using namespace Acceptance;

TEST_F(CornerScenario, TrimToCorner) {
    ASSERT_TRUE(DrawCornerLines());
    ASSERT_TRUE(PickTrimCorner());
    ASSERT_TRUE(WaitForPrompt("trim to the corner"));
    const QImage before = Look("lines before the trim");
    const QRect gap(upright.from.x() - 30, upright.from.y() - 3, 30, 45);
    ClickOn(level.At(0.5));
    EXPECT_TRUE(WaitForPrompt("part to keep"));
    ClickOn(upright.At(0.5));
    EXPECT_TRUE(WaitForScreen(
        "the lines lengthened", [&](const QImage& s) { return CountChanged(before, s, gap) > 20; },
        seconds(10)))
        << "the gap at the corner stayed open";
    std::vector<Curve> curves;
    ASSERT_TRUE(SaveAndRead("trimmed.mvu", &curves));
    ASSERT_EQ(Lines(curves).size(), 2u);
    EXPECT_TRUE(HasLine(curves, FarEnd(level), Corner())) << "the level line reaches the corner";
    EXPECT_TRUE(HasLine(curves, FarEnd(upright), Corner())) << "the upright line reaches the corner";
    ASSERT_TRUE(ChooseMenuItem("Edit", "Undo Trim Corner"));
    ASSERT_TRUE(SaveAndRead("undone.mvu", &curves));
    ExpectWholeLines(curves);
}
