// The transform tools on a line drawn and chosen with Edit > Select All: a move by two clicks that one Undo
// takes back, the same two clicks with Ctrl held leaving a copy beside the line, a mirror about a line
// clicked beside it, and the mirrored line still there when the saved drawing is opened again.
#include "Acceptance/Driver/SelectedLineScenario.h"

#include <cmath>

using namespace Acceptance;

TEST_F(SelectedLineScenario, TransformSelection) {
    SelectedLine line;
    ASSERT_NO_FATAL_FAILURE(DrawAndSelectLine(6, 3, 4, &line));
    const QImage& before = line.before;
    const QRect& area = line.area;
    const QRect& along = line.along;
    const QImage& selected = line.selected;
    const ColourSpread start = SpreadOfColour(selected, area, kRed);
    const int dx = area.width() / 8;
    auto redNear = [&](double x, double y) {
        return [&, x, y](const QImage& s) {
            const ColourSpread now = SpreadOfColour(s, area, kRed);
            return now.count > start.count / 2 && std::fabs(now.x - x) < 6 && std::fabs(now.y - y) < 6;
        };
    };
    auto clickAt = [&](int x, int y) {
        desktop.Glide(x, y);
        desktop.Click(x, y);
    };
    const int fromX = int(start.x), fromY = area.top() + area.height() / 6;

    // Move: two clicks; one Undo takes the line back.
    ASSERT_TRUE(PickFromFlyout({"XLATE_MOVE", "ROTATE_3PTS", "ROTATE_ANGLE", "XFORM_SCALE", "XFORM_MIRROR"},
                               "XLATE_MOVE"));
    ASSERT_TRUE(WaitForPrompt("move from"));
    clickAt(fromX, fromY);
    ASSERT_TRUE(WaitForPrompt("point to move to")) << "the first click was not taken";
    clickAt(fromX + dx, fromY);
    ASSERT_TRUE(WaitForScreen("moved", redNear(start.x + dx, start.y), seconds(10)))
        << "the two clicks did not move the line by their offset";
    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    ASSERT_TRUE(WaitForScreen("move undone", redNear(start.x, start.y), seconds(10)))
        << "one Undo did not take the move back";

    // With Ctrl the same clicks leave the line where it was and add a copy beside it.
    ASSERT_TRUE(WaitForPrompt("move from"));
    // The program takes the key and the clicks in the order they reach it; the prompt for the second
    // point shows that it took the first click with Ctrl down.
    desktop.HoldModifiers(Control, true);
    clickAt(fromX, fromY);
    const bool copying = WaitForPrompt("place the copy at");
    if (copying)
        clickAt(fromX + dx, fromY);
    desktop.HoldModifiers(Control, false);
    ASSERT_TRUE(copying) << "the first click with Ctrl did not start a copy";
    EXPECT_TRUE(WaitForScreen(
        "copied",
        [&](const QImage& s) {
            const ColourSpread copies = SpreadOfColour(s, area, kRed);
            return std::fabs(copies.x - (start.x + dx)) < 6 && copies.count > start.count / 2 &&
                   CountChanged(before, s, along) > along.width() * 3 / 4;
        },
        seconds(10)))
        << "Ctrl and the two clicks did not leave a copy beside the line";
    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    ASSERT_TRUE(WaitForScreen("copies undone", redNear(start.x, start.y), seconds(10)));

    // Mirror about a line clicked upright beside the line: it lands as far on its other side.
    ASSERT_TRUE(PickFromFlyout({"XLATE_MOVE", "ROTATE_3PTS", "ROTATE_ANGLE", "XFORM_SCALE", "XFORM_MIRROR"},
                               "XFORM_MIRROR"));
    ASSERT_TRUE(WaitForPrompt("first point of the mirror line"));
    clickAt(fromX + dx, area.top() + area.height() / 3);
    ASSERT_TRUE(WaitForPrompt("second point of the mirror line")) << "the first click was not taken";
    clickAt(fromX + dx, area.top() + 2 * area.height() / 3);
    ASSERT_TRUE(WaitForScreen("mirrored", redNear(start.x + 2 * dx, start.y), seconds(10)))
        << "the line was not mirrored about the clicked line";

    const std::string saved = FilesFolder() + "/mirrored.mvu";
    ASSERT_TRUE(SaveAs(saved));
    const QRect mirrored = along.translated(2 * dx, 0);
    ASSERT_TRUE(OpenFile(saved));
    EXPECT_TRUE(WaitForScreen(
        "mirrored line reopened",
        [&](const QImage& s) {
            return CountChanged(before, s, mirrored) > mirrored.width() * 3 / 4 &&
                   CountChanged(before, s, along) < along.width() / 10;
        },
        seconds(15)))
        << "the saved drawing opened again does not show the mirrored line";
}
