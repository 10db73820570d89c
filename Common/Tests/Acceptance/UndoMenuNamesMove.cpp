// After a line is drawn and moved, the Edit menu's first item reads "Undo Move" with the count of changes
// that can be undone (2: the line and the move); after Undo the second reads "Redo Move" with the place
// the move takes back (2), and the first names the line's creation (1).
#include "Acceptance/Driver/SelectedLineScenario.h"

#include <cmath>

using namespace Acceptance;

TEST_F(SelectedLineScenario, UndoMenuNamesMove) {
    SelectedLine line;
    ASSERT_NO_FATAL_FAILURE(DrawAndSelectLine(6, 3, 4, &line));
    const QRect& area = line.area;
    const ColourSpread start = SpreadOfColour(line.selected, area, kRed);
    const int fromX = int(start.x), fromY = area.top() + area.height() / 6, dx = area.width() / 8;

    ASSERT_TRUE(PickFromFlyout({"XLATE_MOVE", "ROTATE_3PTS", "ROTATE_ANGLE", "XFORM_SCALE", "XFORM_MIRROR"},
                               "XLATE_MOVE"));
    ASSERT_TRUE(WaitForPrompt("move from"));
    for (int x : {fromX, fromX + dx}) {
        desktop.Glide(x, fromY);
        desktop.Click(x, fromY);
    }
    ASSERT_TRUE(WaitForScreen(
        "moved",
        [&](const QImage& s) {
            const ColourSpread now = SpreadOfColour(s, area, kRed);
            return now.count > start.count / 2 && std::abs(now.x - (start.x + dx)) < 6;
        },
        seconds(10)))
        << "the two clicks did not move the line";

    const std::vector<TextLine> moved = OpenMenu("Edit");
    EXPECT_TRUE(FindText(moved, "Undo Move 2", nullptr)) << "the Edit menu reads:\n" << JoinText(moved);
    desktop.Key("Escape");

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    ASSERT_TRUE(WaitForScreen(
        "move undone",
        [&](const QImage& s) {
            const ColourSpread now = SpreadOfColour(s, area, kRed);
            return now.count > start.count / 2 && std::abs(now.x - start.x) < 6;
        },
        seconds(10)));
    const std::vector<TextLine> undone = OpenMenu("Edit");
    EXPECT_TRUE(FindText(undone, "Redo Move 2", nullptr)) << "the Edit menu reads:\n" << JoinText(undone);
    EXPECT_TRUE(FindText(undone, "Undo Create Line 1", nullptr)) << "the Edit menu reads:\n"
                                                                 << JoinText(undone);
    desktop.Key("Escape");
}
