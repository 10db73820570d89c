// Three clicks along one row with the three-point circle make no circle: a box says why, and once it is
// dismissed the drawing shows nothing new.
#include "Acceptance/Driver/ConeScenario.h"

using namespace Acceptance;

TEST_F(ConeScenario, CircleCollinearPoints) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    const QRect area = Area();
    const QImage before = Look("before");
    ASSERT_TRUE(PickFromFlyout({"CIRCLE_1"}, "CIRCLE_3"));
    ASSERT_TRUE(WaitForPrompt("first point"));

    const int row = area.top() + area.height() / 3;
    const std::set<unsigned long> windows = WindowIds();
    for (int x : {area.left() + area.width() / 4, area.left() + area.width() / 2,
                  area.left() + area.width() * 3 / 4}) {
        desktop.Glide(x, row);
        desktop.Click(x, row);
        desktop.WaitOutDoubleClick();
    }
    TopWindow box;
    ASSERT_TRUE(WaitForNewWindow(windows, &box)) << "no box says that the points make no circle";
    EXPECT_NE(box.title.find("Three Points"), std::string::npos) << box.title;
    const std::vector<TextLine> text = ReadWindowText(box);
    EXPECT_TRUE(FindText(text, "one line")) << JoinText(text);
    EXPECT_TRUE(DismissBox(box));
    // Away from the row the clicks left their marks on, nothing was drawn.
    const QRect away(area.left(), row + 20, area.width(), area.bottom() - row - 40);
    int changed = -1;
    EXPECT_TRUE(WaitForScreen(
        "nothing drawn",
        [&](const QImage& screen) {
            changed = CountChanged(before, screen, away, 40);
            return changed < 50;
        },
        seconds(5)))
        << changed << " pixels of the drawing changed";
}
