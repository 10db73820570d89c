// A line's fields typed over: a line drawn by two clicks along a row, then selected with the select tool,
// turns up about its start when 90 is typed as its angle, and Edit > Undo lays it back along the row.
#include "Acceptance/Driver/ConeScenario.h"

using namespace Acceptance;

TEST_F(ConeScenario, LineTypedAngle) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    const QRect area = Area();
    const QImage before = Look("before");
    ASSERT_TRUE(PickFromFlyout({"LINE_RUBBER_BAND", "LINE_POLYLINE", "LINE_MIDDLE"}, "LINE_RUBBER_BAND"));

    const int row = area.top() + area.height() * 3 / 4;
    const int left = area.left() + area.width() * 2 / 5, right = area.left() + area.width() * 3 / 5;
    const int length = right - left;
    const QRect along(left + 10, row - 3, length - 20, 7);
    const QRect up(left - 3, row - length + 10, 7, length - 20);
    desktop.Glide(left, row);
    desktop.Click(left, row);
    desktop.Glide(right, row);
    desktop.Click(right, row);
    ASSERT_TRUE(WaitForScreen(
        "line drawn", [&](const QImage& s) { return CountChanged(before, s, along) > along.width() * 3 / 4; },
        seconds(10)))
        << "no line between the two clicks";

    // The select tool, and a click on the line selects it and shows its fields.
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    ASSERT_TRUE(WaitForPrompt("Select"));
    desktop.Click((left + right) / 2, row);
    ASSERT_TRUE(WaitForPrompt("Angle"));
    ASSERT_TRUE(TypeIntoField("Angle:", "90"));
    EXPECT_TRUE(WaitForScreen(
        "line turned",
        [&](const QImage& s) {
            return CountChanged(before, s, up) > up.height() * 3 / 4 &&
                   CountChanged(before, s, along) < along.width() / 10;
        },
        seconds(10)))
        << "the typed angle did not turn the line up about its start";

    // From the menu: the field that was typed into keeps the keyboard.
    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitForScreen(
        "turn undone",
        [&](const QImage& s) {
            return CountChanged(before, s, along) > along.width() * 3 / 4 && CountChanged(before, s, up) < 10;
        },
        seconds(10)))
        << "Undo did not lay the line back along the row";
}
