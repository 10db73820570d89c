// A polyline: picked from the Line flyout while the rubber-band line waits, three clicks make two joined
// segments that stay, Escape ends the polyline without the segment that follows the pointer, and each segment
// is its own undo step.
#include "Acceptance/Driver/ConeScenario.h"

using namespace Acceptance;

TEST_F(ConeScenario, LinePolyline) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    const QRect area = Area();
    const QImage before = Look("before");
    ASSERT_TRUE(PickFromFlyout({"LINE_RUBBER_BAND", "LINE_POLYLINE", "LINE_MIDDLE"}, "LINE_RUBBER_BAND"));
    ASSERT_TRUE(WaitForPrompt("start point"));
    ASSERT_TRUE(PickFromFlyout({"LINE_RUBBER_BAND", "LINE_POLYLINE", "LINE_MIDDLE"}, "LINE_POLYLINE"));
    ASSERT_TRUE(WaitForPrompt("polyline"));

    // Along a row, then down a column: an L of two segments.
    const int row = area.top() + area.height() / 3;
    const int left = area.left() + area.width() / 4, right = area.left() + area.width() * 3 / 4;
    const int bottom = area.top() + area.height() * 3 / 4;
    const QRect across(left + 10, row - 3, right - left - 20, 7);
    const QRect down(right - 3, row + 10, 7, bottom - row - 20);
    desktop.Glide(left, row);
    desktop.Click(left, row);
    desktop.Glide(right, row);
    desktop.Click(right, row);
    desktop.Glide(right, bottom);
    desktop.Click(right, bottom);
    desktop.Glide(area.left() + 20, bottom);
    desktop.Key("Escape");
    // The segment that followed the pointer goes; the two clicked ones stay.
    const QRect pending(area.left() + 30, bottom - 3, right - area.left() - 60, 7);
    QImage drawn;
    ASSERT_TRUE(WaitForScreen(
        "two segments",
        [&](const QImage& s) {
            return CountChanged(before, s, across) > across.width() * 3 / 4 &&
                   CountChanged(before, s, down) > down.height() * 3 / 4 &&
                   CountChanged(before, s, pending) < pending.width() / 20;
        },
        seconds(10), &drawn))
        << "the polyline's two segments are not shown alone";

    // The last segment is the last undo step.
    desktop.MoveTo(area.right() - 30, area.top() + 30);
    desktop.Key("z", Control);
    EXPECT_TRUE(WaitForScreen(
        "second segment undone",
        [&](const QImage& s) {
            return CountChanged(before, s, down) < 10 &&
                   CountChanged(before, s, across) > across.width() * 3 / 4;
        },
        seconds(10)))
        << "Ctrl+Z did not take exactly the last segment away";
}
