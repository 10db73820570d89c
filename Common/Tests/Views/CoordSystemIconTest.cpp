// The work plane's axis icon and the drawing grid drawn in a drawing window and erased again.
#include "Dialogs/ColorPrefs.h"
#include "Dialogs/GridPrefs.h"
#include "Platform/SysDraw.h"
#include "Views/CoordSystem.h"

#include "../Model/DrawingWindowFixture.h"

namespace {

// Pixels compare as red, green, blue from the high byte down: the pure blue grid colour below is
// expected as 0x0000FF.
constexpr int32_t kWhite = 0xFFFFFF;

// A plane at (100, 100) in a view 200 units wide: the icon unit is 2.5, so the X arrow's shaft runs at
// y = 102.5 from x = 97.5 to 110 and its tip is at (120, 100).
class CoordSystemIconTest : public DrawingWindowFixture {
protected:
    void SetUp() override {
        DrawingWindowFixture::SetUp();
        // Black is the colour the icon checks look for.
        prefs.colorGroup->foreground = RgbColor{0, 0, 0};
        plane.SetAxes(Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}, Vec3{100, 100, 0});
        plane.UpdateWorldAxes();
    }
    void Draw(int mode) {
        DrawingContextScope scope(canvas);
        plane.Draw(mode);
    }

    // The test framework builds a new fixture for each test, so an active flag set in one does not
    // reach the next.
    CoordSystem plane;
};

// The tip lies 8 icon units from the origin, 100 + 8 * 2.5 = 120, so the samples at 119.5 and 130
// fall on either side of it. The arrow is an outline, which is why its axis stays white at x =
// 105.
TEST_F(CoordSystemIconTest, AnActivePlaneDrawsItsIconScaledToTheView) {
    plane.workPlaneActive = 1;
    Draw(1);
    EXPECT_EQ(PixelAt(105, 102.5), 0x000000) << "the X arrow's shaft";
    EXPECT_EQ(PixelAt(97.5, 107), 0x000000) << "the Y arrow's shaft";
    EXPECT_EQ(PixelAt(119.5, 100), 0x000000) << "near the X arrow's tip";
    EXPECT_EQ(PixelAt(130, 100), kWhite) << "beyond the tip";
    EXPECT_EQ(PixelAt(105, 100), kWhite) << "inside the arrow";

    Draw(0);
    EXPECT_EQ(PixelAt(105, 102.5), kWhite) << "erased in the background colour";
    EXPECT_EQ(PixelAt(97.5, 107), kWhite);
}

// Compares the whole canvas, so a stray pixel anywhere fails.
TEST_F(CoordSystemIconTest, AnInactivePlaneDrawsNothing) {
    const std::vector<int32_t> before = Snapshot();
    Draw(1);
    EXPECT_EQ(Snapshot(), before);
}

// The plane is not made active here, so the grid depends on its own switch and no icon disturbs
// the samples. One unit is one pixel, and two cells of 20 each way from 100 give the box from 60
// to 140.
TEST_F(CoordSystemIconTest, TheGridShowsTheCellsAndSnapStepsThatSpanEnoughPixels) {
    GridPrefs& grid = *prefs.gridGroup;
    grid.gridShown = 1;
    grid.gridDX = grid.gridDY = 20;
    grid.snapDX = grid.snapDY = 5;
    grid.sizeX = grid.sizeY = 2;
    grid.displayAsDots = 0;
    grid.gridColor = RgbColor{0, 0, 255};
    Draw(1);
    EXPECT_EQ(PixelAt(80, 70), 0x0000FF) << "a major line";
    EXPECT_EQ(PixelAt(90, 75), kWhite) << "snap steps of 5 pixels are not shown";
    EXPECT_EQ(PixelAt(70, 150), kWhite) << "outside the grid's two cells each way";
    EXPECT_EQ(grid.gridBoxMin.x, 60.0);
    EXPECT_EQ(grid.gridBoxMax.y, 140.0);

    grid.snapDX = grid.snapDY = 10;
    Draw(1);
    // Red and green drop a quarter of the way from 255 to 0, to 191 or 0xBF, while blue is 255 in
    // both colours.
    EXPECT_EQ(PixelAt(90, 75), 0xBFBFFF) << "a minor line, a quarter of the way from the background";

    // Erasing repeats the drawing with the current settings, so it must come before the switch to
    // dots.
    Draw(0);
    EXPECT_EQ(PixelAt(80, 70), kWhite) << "erased";
    EXPECT_EQ(PixelAt(90, 75), kWhite);

    grid.displayAsDots = 1;
    Draw(1);
    // Both coordinates are multiples of 10 away from the origin, whereas y = 75 below falls
    // between two dots.
    EXPECT_EQ(PixelAt(90, 80), 0x0000FF) << "a dot at a snap step";
    EXPECT_EQ(PixelAt(90, 75), kWhite) << "no minor lines with dots";
    Draw(0);

    grid.displayAsDots = 0;
    grid.gridDX = grid.gridDY = 5;
    grid.snapDX = grid.snapDY = 1;
    Draw(1);
    EXPECT_EQ(PixelAt(80, 70), kWhite) << "cells narrower than 7 pixels draw no line";
}

} // namespace
