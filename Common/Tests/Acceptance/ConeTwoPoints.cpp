// The cone by its base and top centres: picked from the Solid Primitives flyout, its diameter typed first
// (Tab only sets it), made by two clicks 240 pixels apart along a row of the drawing window, shown shaded
// and in wireframe. Seen from the top its base stands at the first click, on the clicks' row, and it
// narrows evenly to its tip at the second. A diameter of 3 typed next: saved, the cone lies in the work
// plane (its centroid on it), and its volume with the typed radius gives the height, the clicks'
// distance, and so the view's scale; at that scale the base showed 2 across and shows 3 now.
#include "Acceptance/Driver/ClaimChecks.h"

using namespace Acceptance;

namespace {

// Widths on the screen: a pixel or two of anti-aliasing and outline at each side.
constexpr int kTwoPointsPixels = 3;

} // namespace

TEST_F(ConeClaimScenario, ConeTwoPoints) {
    ASSERT_TRUE(StartCone(ConeMode::TwoPoints));
    ASSERT_TRUE(TypeIntoField("Diameter:", "2", "Tab"));
    ASSERT_TRUE(ClickCone(ConeMode::TwoPoints));
    const QPoint base = Area().center() - QPoint(120, 0), tip = Area().center() + QPoint(120, 0);
    ExpectConeInBothDisplayModes();
    const QRect shown = StillConeBox("the cone lying from click to click");
    EXPECT_LE(std::abs(shown.left() - base.x()), kTwoPointsPixels) << "the base is not at the first click";
    EXPECT_LE(std::abs(shown.center().y() - base.y()), kTwoPointsPixels) << "the axis is off the clicks' row";
    // Across, just inside the base and midway (outline included): the cone narrows evenly from the base
    // to its tip at the second click, half as wide midway.
    const QImage still = Look("the cone's ends");
    const QRgb background = CommonColour(still, QRect(Area().topLeft(), QSize(80, 80)));
    auto across = [&](int x) {
        return CountOtherThan(still, QRect(x, Area().top(), 1, Area().height()), background, 8);
    };
    const int atBase = across(base.x() + 2), midway = across(Area().center().x());
    EXPECT_NEAR(midway, atBase / 2.0, kTwoPointsPixels)
        << "the cone is " << atBase << " pixels across at the base and " << midway << " midway";

    ExpectTypedValueChangesCone("Diameter:", "3");
    std::vector<SolidVolume> cones;
    ASSERT_TRUE(SavedCones("typed", &cones));
    ASSERT_EQ(cones.size(), 1u);
    const SolidVolume typed = cones.back();
    EXPECT_EQ(typed.subtype, 161);
    EXPECT_NEAR(typed.centroid[2], 0, 1e-6) << "the axis does not lie in the work plane";
    // The height is the clicks' distance: from the volume of a cone of the typed radius 1.5.
    const double height = 3 * typed.volume / (kPi * 1.5 * 1.5);
    ASSERT_GT(height, 0);
    const double pixelsPerUnit = (tip.x() - base.x()) / height;
    EXPECT_NEAR(atBase, 2 * pixelsPerUnit, kTwoPointsPixels)
        << "a base of diameter 2 at " << pixelsPerUnit << " pixels a unit shows " << atBase
        << " pixels across";
    // The wider base on the screen, on the same axis.
    const QImage wider = Look("the cone of diameter 3");
    const int widerBase =
        CountOtherThan(wider, QRect(base.x() + 2, Area().top(), 1, Area().height()), background, 8);
    EXPECT_NEAR(widerBase, 3 * pixelsPerUnit, kTwoPointsPixels)
        << "the base of diameter 3 shows " << widerBase;
}
