// Points by clicks: picked from the Point flyout, each click in the drawing window leaves a point marker
// there, two clicks saving as two points, and Edit > Undo takes the last one away and leaves the first.
#include "Acceptance/Driver/ConeScenario.h"

#include <algorithm>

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
    // Two clicks are two points in the drawing; Undo is chosen once they are.
    auto savedPoints = [&](const std::string& name) {
        const std::string path = FilesFolder() + "/" + name;
        std::vector<EntityContents> entities;
        if (!SaveAs(path) || !ReadDrawingContents(path, &entities))
            return -1;
        return int(std::count_if(entities.begin(), entities.end(),
                                 [](const EntityContents& e) { return e.kind == 8; }));
    };
    int points = 0;
    ASSERT_TRUE(WaitUntil([&] { return (points = savedPoints("two.mvu")) == 2; }, seconds(20)))
        << "the two clicks made " << points << " points";

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitForScreen(
        "last point undone",
        [&](const QImage& s) {
            return CountChanged(before, s, round1) > 4 && CountChanged(before, s, round2) == 0;
        },
        seconds(10)))
        << "Undo did not take exactly the last point away";
    EXPECT_EQ(savedPoints("one.mvu"), 1) << "after Undo";
}
