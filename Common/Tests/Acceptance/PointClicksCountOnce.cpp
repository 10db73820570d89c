// One click of the point tool is one point, also when the pointer moves a little while the button is down
// (as a hand does, and as a busy program reads a click late): two such clicks leave two points, and
// nothing else, in the saved drawing.
#include "Acceptance/Driver/ConeScenario.h"

#include <algorithm>

using namespace Acceptance;

TEST_F(ConeScenario, PointClicksCountOnce) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    const QRect area = Area();
    ASSERT_TRUE(PickFromFlyout({"POINT", "POINT_ALONG_CURVE", "POINT_ALONG_SURFACE"}, "POINT"));
    ASSERT_TRUE(WaitForPrompt("point"));
    const int y = area.top() + area.height() / 2;
    for (int x : {area.left() + area.width() / 3, area.left() + area.width() * 2 / 3}) {
        desktop.Glide(x, y);
        // The new point shows as a small red cross where the button went down.
        const QRect mark(x - 12, y - 12, 25, 25);
        const int red = CountColour(desktop.Grab(mark), mark, kRed);
        desktop.Press();
        // The program has read the press while the button is still down.
        EXPECT_TRUE(
            WaitUntil([&] { return CountColour(desktop.Grab(mark), mark, kRed) > red + 4; }, seconds(5)))
            << "no point showed at the press";
        // A shaky press: the pointer wanders by a few pixels before the button comes up, and the hand
        // holds the button a moment longer. That hold is the input this scenario is about, not a wait for
        // the program, which shows nothing of moves made while the button is down.
        desktop.Glide(x + 3, y + 2, 3);
        std::this_thread::sleep_for(milliseconds(150));
        desktop.Release();
        desktop.WaitOutDoubleClick();
    }
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    const std::string saved = FilesFolder() + "/points.mvu";
    ASSERT_TRUE(SaveAs(saved));
    std::vector<EntityContents> entities;
    ASSERT_TRUE(ReadDrawingContents(saved, &entities));
    const auto points =
        std::count_if(entities.begin(), entities.end(), [](const EntityContents& e) { return e.kind == 8; });
    EXPECT_EQ(points, 2) << "two clicks made " << points << " points";
    EXPECT_EQ(entities.size(), 2u);
}
