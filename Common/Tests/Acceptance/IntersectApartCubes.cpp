// On a drawing of two red 2-inch cubes 6 inches apart, the intersect cell of the Solid Utils flyout with
// both cubes picked finds nothing in common: a box asks whether to keep a result that combined nothing,
// and No leaves the drawing with its two cubes and no result.
#include "Acceptance/Driver/BooleanScenario.h"

using namespace Acceptance;

TEST_F(BooleanScenario, IntersectApartCubes) {
    QRect box;
    // The reds span x from -1 to 7 and y from -1 to 1.
    ASSERT_TRUE(OpenRedDrawing("TwoRedCubes.mvu", 4.0, &box));
    ASSERT_TRUE(PickUtilsTool(Intersect, "two solids to intersect"));
    const std::set<unsigned long> before = WindowIds();
    ClickAt(OnScreen(box, -1, -1, 7, 1, 0, 0));
    ClickAt(OnScreen(box, -1, -1, 7, 1, 6, 0));
    TopWindow question;
    ASSERT_TRUE(WaitForNewWindow(before, &question, seconds(20))) << "nothing asked about the empty result";
    const std::string text = JoinWords(ReadWindowText(question));
    EXPECT_TRUE(Reads(text, "not combined")) << text;
    desktop.Key("n", Alt); // No
    ASSERT_TRUE(WaitForWindowGone(question.title));
    std::vector<SolidVolume> solids;
    EXPECT_TRUE(WaitForSavedWithout("answered", 202, 120, 2, &solids)) << "No kept the empty result";
}
