// The cone in a box: picked from the Solid Primitives flyout, made by three clicks in the drawing window
// (two base corners 240 pixels apart each way and the height), shown shaded and in wireframe; seen from the
// top its base fills the clicked square. An X offset of 4 typed next makes the base start at the first
// corner, keep its other axis and grow longer; a height of 2 typed then. Saved, the cone stands along the
// work plane's normal with the typed height (its centroid a quarter of it up), and its volume with the
// typed semi-axis 2 gives the kept semi-axis, half the clicked square, so the view's scale: at that scale
// the base shows 4 long on the screen.
#include "Acceptance/Driver/ClaimChecks.h"

using namespace Acceptance;

namespace {

// Boxes on the screen: a pixel or two of anti-aliasing and outline at each side.
constexpr int kBoxPixels = 3;

} // namespace

TEST_F(ConeClaimScenario, ConeInABox) {
    ASSERT_TRUE(StartCone(ConeMode::InABox));
    ASSERT_TRUE(ClickCone(ConeMode::InABox));
    const QRect clicked(Area().center() - QPoint(120, 120), Area().center() + QPoint(120, 120));
    ExpectConeInBothDisplayModes();
    const QRect shown = StillConeBox("the cone in the clicked square");
    EXPECT_LE(std::abs(shown.left() - clicked.left()), kBoxPixels);
    EXPECT_LE(std::abs(shown.right() - clicked.right()), kBoxPixels);
    EXPECT_LE(std::abs(shown.top() - clicked.top()), kBoxPixels);
    EXPECT_LE(std::abs(shown.bottom() - clicked.bottom()), kBoxPixels);

    ExpectTypedValueChangesCone("X offset:", "4");
    const QRect longer = StillConeBox("the base 4 long along X");
    EXPECT_LE(std::abs(longer.left() - clicked.left()), kBoxPixels)
        << "the base does not start at the first corner";
    // The selection outline of the cone just made is left out of its height, a pixel at each end.
    EXPECT_LE(std::abs(longer.height() - shown.height()), kBoxPixels + 2) << "the base's other axis changed";
    ExpectTypedValueChangesCone("Height:", "2");

    std::vector<SolidVolume> cones;
    ASSERT_TRUE(SavedCones("typed", &cones));
    // Enter after the first typed size let the cone go from the prompt bar: the second size typed made a
    // cone of its own, of the sizes the fields hold, on the same base point.
    ASSERT_EQ(cones.size(), 2u);
    const SolidVolume typed = cones.back();
    EXPECT_EQ(typed.subtype, 162);
    // A cone's centroid lies a quarter of its height above its base: the typed height along the normal.
    EXPECT_NEAR(typed.centroid[2], 2.0 / 4, 1e-6) << "the cone does not stand along the plane's normal";
    // Its volume with the typed semi-axis 2 and height 2 gives the kept semi-axis, the clicked square's
    // half, and so the view's scale: at that scale the base is 4 long on the screen.
    const double kept = 3 * typed.volume / (kPi * 2 * 2);
    ASSERT_GT(kept, 0);
    const double pixelsPerUnit = clicked.width() / (2 * kept);
    EXPECT_NEAR(longer.width(), 4 * pixelsPerUnit, kBoxPixels)
        << "a base 4 long at " << pixelsPerUnit << " pixels a unit shows " << longer.width() << " pixels";
}
