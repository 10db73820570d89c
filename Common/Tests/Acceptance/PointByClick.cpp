// Points by clicks: picked from the Point flyout, each click in the drawing window leaves a point marker
// there, and Edit > Undo takes the last one away and leaves the first.
#include "Acceptance/Driver/ConeScenario.h"

using namespace Acceptance;

TEST_F(ConeScenario, PointByClick) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    const QRect area = Area();
    const QImage before = Look("before");
    ASSERT_TRUE(PickFromFlyout({"POINT", "POINT_ALONG_CURVE", "POINT_ALONG_SURFACE"}, "POINT"));
    ASSERT_TRUE(WaitForPrompt("point goes"));

    const QPoint first(area.left() + area.width() / 4, area.top() + area.height() * 3 / 4);
    const QPoint second(area.left() + area.width() * 3 / 4, area.top() + area.height() * 3 / 4);
    const QRect round1(first.x() - 8, first.y() - 8, 17, 17);
    const QRect round2(second.x() - 8, second.y() - 8, 17, 17);
    for (const QPoint& at : {first, second}) {
        desktop.Glide(at.x(), at.y());
        desktop.Click(at.x(), at.y());
    }
    // Moved away, so that the pointer's own picture is not taken for a marker.
    desktop.MoveTo(area.right() - 30, area.top() + 30);
    ASSERT_TRUE(WaitForScreen(
        "two markers",
        [&](const QImage& s) {
            return CountChanged(before, s, round1) > 4 && CountChanged(before, s, round2) > 4;
        },
        seconds(10)))
        << "the clicks left no point markers";
    // As a user would, Undo is chosen once the tool has settled after the second point.
    std::this_thread::sleep_for(seconds(1));

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitForScreen(
        "last point undone",
        [&](const QImage& s) {
            return CountChanged(before, s, round1) > 4 && CountChanged(before, s, round2) == 0;
        },
        seconds(10)))
        << "Undo did not take exactly the last point away";
}
