// The cone by its base centre: picked from the Solid Primitives flyout, its size typed first (Tab only
// sets it), made by one click in the drawing window, shown shaded and in wireframe. Seen from the top its
// base circle is centred on the click. A diameter of 3 typed next changes it: its base circle grows by the
// ratio of the diameters, on the same centre. Enter let it go from the prompt bar, so a height typed then
// makes a second cone of the fields' sizes. Saved, the first has the typed diameter 3 and height 1 and
// stands on the work plane along its normal (its centroid a quarter of the height above the base), the
// second the diameter 3 and height 1.5 on the same base point.
#include "Acceptance/Driver/ClaimChecks.h"

using namespace Acceptance;

namespace {

// Volumes on disk are the kernel's: near exact. Boxes on the screen: a pixel or two of anti-aliasing at
// each side, and a three per cent ratio.
constexpr double kOnePointRelative = 1e-6;
constexpr int kOnePointPixels = 3;

} // namespace

TEST_F(ConeClaimScenario, ConeOnePoint) {
    ASSERT_TRUE(StartCone(ConeMode::OnePoint));
    ASSERT_TRUE(TypeIntoField("Diameter:", "2", "Tab"));
    ASSERT_TRUE(TypeIntoField("Height:", "1", "Tab"));
    ASSERT_TRUE(ClickCone(ConeMode::OnePoint));
    const QPoint click = Area().center();
    ExpectConeInBothDisplayModes();
    const QRect first = StillConeBox("the cone of diameter 2");
    EXPECT_LE(std::abs(first.center().x() - click.x()), kOnePointPixels)
        << "base circle centred off the click";
    EXPECT_LE(std::abs(first.center().y() - click.y()), kOnePointPixels)
        << "base circle centred off the click";
    // The selection's red outline is left out of the height, a pixel at each end.
    EXPECT_LE(std::abs(first.width() - first.height()), kOnePointPixels + 2)
        << "the base is no circle from the top";

    ExpectTypedValueChangesCone("Diameter:", "3");
    const QRect wider = StillConeBox("the cone of diameter 3");
    EXPECT_NEAR(double(wider.width()) / first.width(), 1.5, 0.03)
        << "base circles of " << first.width() << " and " << wider.width() << " pixels";
    EXPECT_LE(std::abs(wider.center().x() - click.x()), kOnePointPixels);
    EXPECT_LE(std::abs(wider.center().y() - click.y()), kOnePointPixels);
    ExpectTypedValueChangesCone("Height:", "1.5");
    std::vector<SolidVolume> cones;
    ASSERT_TRUE(SavedCones("typed", &cones));
    // Enter after the first typed size let the cone go from the prompt bar: the second size typed made a
    // cone of its own, of the sizes the fields hold, on the same base point.
    ASSERT_EQ(cones.size(), 2u);
    const SolidVolume made = cones[0], typed = cones[1];
    EXPECT_EQ(made.subtype, 160);
    EXPECT_EQ(typed.subtype, 160);
    const double changed = EllipticConeVolume(1.5, 1.5, 1), second = EllipticConeVolume(1.5, 1.5, 1.5);
    EXPECT_NEAR(made.volume, changed, changed * kOnePointRelative)
        << "the typed diameter did not change the cone";
    EXPECT_NEAR(made.centroid[2], 1.0 / 4, 1e-6) << "the cone does not stand up along the plane's normal";
    EXPECT_NEAR(typed.volume, second, second * kOnePointRelative);
    EXPECT_NEAR(typed.centroid[0], made.centroid[0], 1e-6) << "the base centre moved";
    EXPECT_NEAR(typed.centroid[1], made.centroid[1], 1e-6) << "the base centre moved";
    EXPECT_NEAR(typed.centroid[2], 1.5 / 4, 1e-6);
}
