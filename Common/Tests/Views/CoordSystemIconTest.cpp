// The work plane's axis icon drawn in a drawing window and erased again.
#include "Dialogs/ColorPrefs.h"
#include "Platform/SysDraw.h"
#include "Views/CoordSystem.h"

#include "../Model/DrawingWindowFixture.h"

namespace {

constexpr int32_t kWhite = 0xFFFFFF;

// A plane at (100, 100) in a view 200 units wide: the icon unit is 2.5, so the X arrow's shaft runs at
// y = 102.5 from x = 97.5 to 110 and its tip is at (120, 100).
class CoordSystemIconTest : public DrawingWindowFixture {
protected:
    void SetUp() override {
        DrawingWindowFixture::SetUp();
        prefs.colorGroup->foreground = RgbColor{0, 0, 0};
        plane.SetAxes(Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}, Vec3{100, 100, 0});
        plane.UpdateWorldAxes();
    }
    void Draw(int mode) {
        DrawingContextScope scope(canvas);
        plane.Draw(mode);
    }

    CoordSystem plane;
};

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

TEST_F(CoordSystemIconTest, AnInactivePlaneDrawsNothing) {
    const std::vector<int32_t> before = Snapshot();
    Draw(1);
    EXPECT_EQ(Snapshot(), before);
}

} // namespace
