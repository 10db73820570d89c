// Every start shows the start-up splash, the 465 x 375 canvas, until the frame is ready: while it is on
// the screen it shows its picture, not the black of a window never painted.
#include "Acceptance/Driver/Scenario.h"

using namespace Acceptance;

TEST_F(Scenario, StartUpSplashDrawn) {
    ASSERT_GT(StartProgram(), 0);
    // Polled often: the splash may be on the screen for under a second on an idle machine.
    TopWindow splash;
    int mapped = 0, drawn = 0;
    bool ended = false;
    QImage last;
    WaitUntil(
        [&] {
            bool shown = false;
            for (const TopWindow& window : desktop.Windows()) {
                if (window.frame.width() != 465 || window.frame.height() != 375)
                    continue;
                shown = true;
                splash = window;
                ++mapped;
                last = desktop.Grab();
                // The picture: all of the window but its few grey and white pixels is coloured.
                drawn = std::max(drawn, CountColourful(last, window.frame, 40));
            }
            ended = mapped > 0 && !shown;
            return ended || drawn > 465 * 375 / 2;
        },
        seconds(60), milliseconds(10));
    if (!last.isNull())
        Keep("splash", last);
    ASSERT_GT(mapped, 0) << "no 465 x 375 window was seen";
    EXPECT_GT(drawn, 465 * 375 / 2) << "the splash at " << splash.frame.x() << "," << splash.frame.y()
                                    << " was seen " << mapped << " times, never with its picture";
    TopWindow frame;
    EXPECT_TRUE(WaitForFrame(&frame, seconds(60)));
}
