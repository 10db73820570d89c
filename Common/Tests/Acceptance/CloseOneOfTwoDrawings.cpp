// Two drawings opened from the command line, one above the other; File > Close closes the one in front,
// and the one left shows its own solids at once, without a redraw, under a frame title that names it.
#include "Acceptance/Driver/TwoDrawingsScenario.h"

using namespace Acceptance;

TEST_F(TwoDrawingsScenario, CloseOneOfTwoDrawings) {
    ASSERT_TRUE(StartWithCubesAndCones());
    const QRect area = Area();
    // The cones' drawing, opened last, is in front.
    ASSERT_TRUE(WaitForScreen(
        "cones in front",
        [&](const QImage& s) { return RedPixels(s, area) > 20000 && BluePixels(s, area) < 50; }, seconds(15)))
        << "the drawing opened last is not the one shown";
    EXPECT_TRUE(WaitForWindow("[cones.mvu", nullptr))
        << "the frame's title does not name the drawing in front";

    ASSERT_TRUE(ChooseMenuItem("File", "Close"));
    // Nothing but the cubes: no cone's red is left behind in the window.
    int blue = 0, red = 0;
    EXPECT_TRUE(WaitForScreen(
        "cubes left",
        [&](const QImage& s) {
            blue = BluePixels(s, area);
            red = RedPixels(s, area);
            return blue > 1000 && red < 500;
        },
        seconds(10)))
        << "the drawing left shows " << blue << " blue and " << red << " red pixels";
    EXPECT_TRUE(WaitForWindow("Morvelta - [cubes.mvu", nullptr, seconds(5)))
        << "the frame's title does not name the drawing left";
}
