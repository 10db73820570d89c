// The rotate tool on a shaded cone seen from the top: a drag turns the view (the window then shows the
// working view), and an angle typed into the tool's X field turns it 30 degrees further about the screen's
// level axis. Both are judged by the cone's round base, whose rim's points stand 240 pixels apart every
// way from the top: tilted, its top and bottom come closer by the cosine of the tilt while its width
// stays, so its outline gives the angle after the drag and after the typed 30.
#include "Acceptance/Driver/ClaimChecks.h"

#include <algorithm>
#include <cmath>

using namespace Acceptance;

namespace {

class RotateScenario : public ConeClaimScenario {};

// Two angles read off the rim, each to a pixel or two of anti-aliasing at its ends (some two degrees at a
// small tilt, where the cosine changes slowly).
constexpr double kRotateDegrees = 4;

// The tilt about the screen's level axis of a round base whose outline shows in the box: the rim's top
// and bottom points come closer by the cosine of the tilt, its left and right ones stay apart.
double TiltOf(const QRect& base) {
    return std::acos(std::min(1.0, double(base.height()) / base.width())) * 180 / kPi;
}

} // namespace

TEST_F(RotateScenario, RotateView) {
    const int cone = MakeShadedCone();
    ASSERT_GT(cone, 0);
    const QImage top = Look("the cone from the top");
    const QRect round = StillConeBox("the base from the top");
    EXPECT_LE(std::abs(round.width() - round.height()), 5) << "from the top the base is no circle";

    ASSERT_TRUE(PickFromFlyout({"VIEW_PAN", "VIEW_ZOOM", "VIEW_ROTATE"}, "VIEW_ROTATE"));
    ASSERT_TRUE(WaitForPrompt("Drag to rotate"));
    const QPoint middle = Area().center();
    desktop.MoveTo(middle.x(), middle.y() + 40);
    desktop.Press();
    desktop.Glide(middle.x(), middle.y() - 60, 10);
    desktop.Release();
    int changed = 0;
    EXPECT_TRUE(WaitForScreen(
        "turned",
        [&](const QImage& screen) {
            changed = ConeShapeChanged(top, screen);
            return changed > cone / 20;
        },
        seconds(10)))
        << "a drag of 100 pixels changed " << changed << " pixels of a cone of " << cone;
    EXPECT_TRUE(WaitForWindow("Working View", nullptr)) << "the window does not show the working view";

    // A level drag's angle about X, read off the base's rim.
    const QRect dragged = StillConeBox("the base turned by the drag");
    const double byDrag = TiltOf(dragged);

    // 30 typed into the X field turns the view further.
    const QImage turned = Look("turned by the drag");
    ASSERT_TRUE(WaitUntil([&] { return TypeIntoField("X angle:", "30"); }, seconds(10)));
    int typed = 0;
    EXPECT_TRUE(WaitForScreen(
        "turned by 30 degrees",
        [&](const QImage& screen) {
            typed = ConeShapeChanged(turned, screen);
            return typed > cone / 20;
        },
        seconds(10)))
        << "30 degrees typed into the X field changed " << typed << " pixels of a cone of " << cone;
    const QRect tilted = StillConeBox("the cone tilted");
    EXPECT_NEAR(tilted.width(), round.width(), 3) << "the tilt about X changed the base's width";
    EXPECT_NEAR(TiltOf(tilted) - byDrag, 30, kRotateDegrees)
        << "after the drag the base showed " << dragged.width() << " by " << dragged.height()
        << " pixels; now"
        << "the base shows " << tilted.width() << " by " << tilted.height() << " pixels";
}
