// View > Show Axes, checked at start, takes the red, green and blue world axes off the drawing and
// unchecks itself; chosen again, it brings them back.
#include "Acceptance/Driver/ConeScenario.h"

using namespace Acceptance;

TEST_F(ConeScenario, ViewAxes) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    // The empty drawing's only colours are the axes at its origin, in the middle of the window.
    const QRect middle(Area().center() - QPoint(200, 200), QSize(400, 400));
    int axes = 0;
    ASSERT_TRUE(WaitForScreen(
        "axes shown",
        [&](const QImage& s) {
            axes = CountColourful(s, middle);
            return axes > 60;
        },
        seconds(10)))
        << "the axes show as " << axes << " coloured pixels";

    ASSERT_TRUE(ChooseMenuItem("View", "Show Axes"));
    int left = 0;
    EXPECT_TRUE(WaitForScreen(
        "axes hidden",
        [&](const QImage& s) {
            left = CountColourful(s, middle);
            return left < axes / 10;
        },
        seconds(10)))
        << left << " coloured pixels of " << axes << " stay after View > Show Axes";

    ASSERT_TRUE(ChooseMenuItem("View", "Show Axes"));
    int again = 0;
    EXPECT_TRUE(WaitForScreen(
        "axes shown again",
        [&](const QImage& s) {
            again = CountColourful(s, middle);
            return again > axes * 8 / 10;
        },
        seconds(10)))
        << "the axes came back as " << again << " coloured pixels of " << axes;
}
