// A circle just made by its centre and a point is painted as View > Redraw paints it: the count of its
// dark pixels on the screen before the redraw is within a tenth of the count after it.
#include "Acceptance/Driver/ConeScenario.h"

#include <cmath>

using namespace Acceptance;

TEST_F(ConeScenario, CircleDrawnAsRedrawn) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    const QRect area = Area();
    const QImage before = Look("before");
    const int r = area.height() / 6;
    const int cx = area.left() + area.width() * 3 / 4, cy = area.top() + area.height() / 2;
    const QRect ring(cx - r - 6, cy - r - 6, 2 * r + 12, 2 * r + 12);

    ASSERT_TRUE(PickFromFlyout({"CIRCLE_1", "CIRCLE_3"}, "CIRCLE_1"));
    ASSERT_TRUE(WaitForPrompt("centre"));
    desktop.Glide(cx, cy);
    desktop.Click(cx, cy);
    desktop.Glide(cx + r, cy);
    desktop.Click(cx + r, cy);
    ASSERT_TRUE(WaitForPrompt("centre"));
    // The pointer away from the circle, so that its marks leave it.
    desktop.Glide(area.left() + 20, area.top() + 20, 6);
    int made = 0, last = -1;
    ASSERT_TRUE(WaitForScreen(
        "the circle made",
        [&](const QImage& s) {
            last = made;
            made = CountChanged(before, s, ring, 60);
            return made > r && made == last;
        },
        seconds(10)))
        << "no circle about the first click: " << made << " pixels changed";

    ASSERT_TRUE(ChooseMenuItem("View", "Redraw"));
    int redrawn = 0;
    last = -1;
    ASSERT_TRUE(WaitForScreen(
        "the circle redrawn",
        [&](const QImage& s) {
            last = redrawn;
            redrawn = CountChanged(before, s, ring, 60);
            return redrawn > r && redrawn == last;
        },
        seconds(10)));
    EXPECT_LT(std::abs(made - redrawn), redrawn / 10 + 1)
        << "the circle showed " << made << " pixels when made and " << redrawn << " after View > Redraw";
}
