// The 4 x 3 rectangle of lines made a thin wall by the extrusion's "Thin Wall" option: fenced, a height of 2
// typed on the prompt bar stands a wall of the bar's thickness (0.1) inside the lines, seen on the screen
// and saved as subtype 241 with side mode 2; a Ctrl tap moves it outside the lines (side mode 3) in one
// undo group, which one Edit > Undo takes back. Both sides hold a perimeter of 14 by 2 by 0.1 of wall, one
// with the corners added and one without them, so that their volumes sum to 2 x 2.8.
#include "Acceptance/Driver/ProfileScenario.h"

#include <cmath>
#include <string>

using namespace Acceptance;

TEST_F(ProfileScenario, ThinWallSide) {
    constexpr double kWall = 14 * 2 * 0.1; // the perimeter's wall, without its corners
    QImage shown;
    ASSERT_TRUE(OpenProfileDrawing("ProfileRectangle.mvu", {kBlue}, &shown));
    const QRect rectangle = BoxOfColour(shown, Area(), kBlue);
    // The lines' width on the screen, taken from their rows alone.
    const int lines = FilledBox(shown).width();
    ASSERT_TRUE(rectangle.width() > 60 && rectangle.height() > 40) << "the rectangle is too small to judge";
    ASSERT_TRUE(PickProfileTool(Extrude, "profile to extrude along a direction"));
    // The thin wall is the last of the modes, three below the two-point direction the tool starts in.
    ASSERT_TRUE(ChooseOption("Direction", 3, "Pick the curves of the thin wall"));
    Fence(rectangle.adjusted(-25, -25, 25, 25));
    ASSERT_TRUE(WaitForPrompt("direction and height of the wall"));
    ASSERT_TRUE(TypeIntoField("Distance:", "2"));
    const QRect around = rectangle.adjusted(-12, -12, 12, 12);
    ASSERT_TRUE(WaitForSolid("the thin wall", around, rectangle.width() + rectangle.height(), &shown));
    // Seen from the top the wall is a band along the lines: inside them it leaves the lines' width (within 3
    // pixels), outside them it widens the picture by its thickness on each side.
    const int thickness = int(std::lround(0.1 * lines / 4.0));
    int width = 0;
    auto inside = [&](const QImage& s) {
        width = FilledBox(s).width();
        return std::abs(width - lines) <= 3;
    };
    auto outside = [&](const QImage& s) {
        width = FilledBox(s).width();
        return std::abs(width - (lines + 2 * thickness)) <= 3;
    };
    EXPECT_TRUE(WaitForScreen("the wall inside the lines", inside, seconds(10)))
        << "the wall's band is " << width << " pixels wide, the lines " << lines;

    std::vector<SolidVolume> solids = SavedSolids("wall.mvu");
    ASSERT_EQ(solids.size(), 1u);
    EXPECT_EQ(solids[0].subtype, 241);
    EXPECT_EQ(solids[0].optionWords[0], 2) << "a new wall stands on one side of its curves";
    const double first = solids[0].volume;
    EXPECT_NEAR(first, kWall, 0.1) << "a wall 2 high and 0.1 thick round the 4 x 3 rectangle";
    EXPECT_LT(first, kWall - 0.05) << "a wall inside the lines goes without its corners";

    // Ctrl tapped while the wall is on the prompt bar: the wall goes outside the lines.
    desktop.KeyDown("Control_L");
    desktop.KeyUp("Control_L");
    EXPECT_TRUE(WaitForScreen("the wall outside the lines", outside, seconds(10)))
        << "the wall's band is " << width << " pixels wide, the lines " << lines << ", the wall "
        << thickness;
    bool flipped = false;
    int saves = 0;
    ASSERT_TRUE(WaitUntil(
        [&] {
            solids = SavedSolids("flipped-" + std::to_string(++saves) + ".mvu");
            flipped = solids.size() == 1 && solids[0].optionWords[0] == 3;
            return flipped;
        },
        seconds(15)))
        << "the Ctrl tap did not move the wall to its other side";
    const double second = solids[0].volume;
    EXPECT_GT(second, kWall + 0.05) << "a wall outside the lines has its corners";
    EXPECT_NEAR(first + second, 2 * kWall, 0.05) << "the two sides together";

    ASSERT_TRUE(ChooseMenuItem("Edit", "Undo Change Wall Side"));
    solids = SavedSolids("unflipped.mvu");
    ASSERT_EQ(solids.size(), 1u);
    EXPECT_EQ(solids[0].optionWords[0], 2) << "one Undo did not bring the wall's side back";
    EXPECT_NEAR(solids[0].volume, first, 1e-6);
}
