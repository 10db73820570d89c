// The trim to corner of the Trim flyout on two lines drawn with the line tool that stop short of each
// other: a click on each lengthens both to their corner, as one step ("Undo Trim Corner"). The same on two
// lines that cross, picked by one click with Shift held in one of the four angles they make, keeps the
// parts of that angle and drops the parts beyond the corner.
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

    // Two lines that cross, picked at once: Shift, then a click in the angle up and right of the crossing.
    const QRect area = Area();
    DrawnLine across, down;
    const int row = area.top() + area.height() * 3 / 10, column = area.left() + area.width() * 3 / 4;
    across.from = QPoint(area.left() + area.width() * 6 / 10, row);
    across.to = QPoint(area.left() + area.width() * 9 / 10, row);
    down.from = QPoint(column, area.top() + area.height() * 15 / 100);
    down.to = QPoint(column, area.top() + area.height() * 45 / 100);
    std::vector<DrawnLine*> crossing{&across, &down};
    ASSERT_TRUE(DrawLines(crossing));
    ASSERT_TRUE(PickTrimCorner());
    ASSERT_TRUE(WaitForPrompt("trim to the corner"));
    const QImage crossed = Look("crossing lines");
    const QPoint angle(column + 6, row - 6);
    desktop.Glide(angle.x(), angle.y());
    desktop.KeyDown("Shift_L");
    EXPECT_TRUE(WaitForPrompt("Click where the two curves meet")) << "Shift did not ask for the one click";
    desktop.Click(angle.x(), angle.y());
    desktop.KeyUp("Shift_L");
    const QRect beyond(across.from.x() + 10, row - 3, column - across.from.x() - 20, 7);
    EXPECT_TRUE(WaitForScreen(
        "the parts beyond dropped", [&](const QImage& s) { return CountChanged(crossed, s, beyond) > 20; },
        seconds(10)))
        << "the left part of the level line stayed";
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    ASSERT_TRUE(SaveAndRead("crossing.mvu", &curves));
    const Point x{down.a[0], across.a[1], across.a[2]};
    const Point right = across.a[0] > across.b[0] ? across.a : across.b;
    const Point top = down.a[1] > down.b[1] ? down.a : down.b;
    EXPECT_TRUE(HasLine(curves, x, right)) << "the level line keeps its right part";
    EXPECT_TRUE(HasLine(curves, x, top)) << "the upright line keeps its upper part";
    EXPECT_EQ(Lines(curves).size(), 4u) << "the first pair and the trimmed crossing pair";
}
