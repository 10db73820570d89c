// Copies of a line: after a line is drawn, holding Ctrl and clicking three times leaves three copies of it
// starting at the clicks, three quick clicks leave three more, and one Edit > Undo takes only the last copy
// away. With Ctrl let go, clicks
// draw rubber-band lines again.
#include "Acceptance/Driver/ConeScenario.h"

using namespace Acceptance;

TEST_F(ConeScenario, LineCopies) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    const QRect area = Area();
    const QImage before = Look("before");
    ASSERT_TRUE(PickFromFlyout({"LINE_RUBBER_BAND", "LINE_POLYLINE", "LINE_MIDDLE"}, "LINE_RUBBER_BAND"));

    const int left = area.left() + area.width() / 5;
    const int length = area.width() / 4;
    auto band = [&](int row) { return QRect(left + 10, row - 3, length - 20, 7); };
    const int first = area.top() + area.height() / 5;
    desktop.Glide(left, first);
    desktop.Click(left, first);
    desktop.Glide(left + length, first);
    desktop.Click(left + length, first);
    ASSERT_TRUE(WaitForScreen(
        "line drawn",
        [&](const QImage& s) { return CountChanged(before, s, band(first)) > band(first).width() * 3 / 4; },
        seconds(10)))
        << "no line between the two clicks";

    const int rows[3] = {first + area.height() / 5, first + 2 * area.height() / 5,
                         first + 3 * area.height() / 5};
    auto shown = [&](const QImage& s, int row) {
        return CountChanged(before, s, band(row)) > band(row).width() * 3 / 4;
    };
    // Ctrl down turns the tool to its copies, as its prompt says. A copy follows the pointer; the copy a
    // click leaves shows red, as the line the prompt bar now edits, and only then does the next click come.
    desktop.HoldModifiers(Control, true);
    EXPECT_TRUE(WaitForPrompt("Click to place copies of the line")) << "Ctrl did not turn the tool to copies";
    for (int row : rows) {
        desktop.Glide(left, row);
        desktop.Click(left, row);
        WaitForScreen(
            "copy at " + std::to_string(row),
            [&](const QImage& s) { return CountColour(s, band(row), kRed) > band(row).width() * 3 / 4; },
            seconds(10));
    }
    desktop.HoldModifiers(Control, false);
    desktop.MoveTo(area.right() - 30, area.top() + 30);
    ASSERT_TRUE(WaitForScreen(
        "three copies",
        [&](const QImage& s) { return shown(s, rows[0]) && shown(s, rows[1]) && shown(s, rows[2]); },
        seconds(10)))
        << "Ctrl and three clicks did not leave three copies of the line";

    // Clicked one after another without waiting for each copy, every click still leaves its copy: a click
    // made while the copy before it is being made is not lost.
    ASSERT_TRUE(WaitForPrompt("start point")) << "Ctrl let go did not give the line tool back";
    const int quick[3] = {rows[0] + area.height() / 10, rows[1] + area.height() / 10,
                          rows[2] + area.height() / 10};
    desktop.HoldModifiers(Control, true);
    EXPECT_TRUE(WaitForPrompt("Click to place copies of the line")) << "Ctrl did not turn the tool to copies";
    for (int row : quick)
        desktop.Click(left, row);
    desktop.HoldModifiers(Control, false);
    desktop.MoveTo(area.right() - 30, area.top() + 30);
    ASSERT_TRUE(WaitForScreen(
        "three quick copies",
        [&](const QImage& s) { return shown(s, quick[0]) && shown(s, quick[1]) && shown(s, quick[2]); },
        seconds(10)))
        << "three quick clicks with Ctrl held did not leave three copies of the line";

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitForScreen(
        "last copy undone",
        [&](const QImage& s) {
            return shown(s, quick[0]) && shown(s, quick[1]) && CountChanged(before, s, band(quick[2])) < 10;
        },
        seconds(10)))
        << "Undo did not take exactly the last copy away";
}
