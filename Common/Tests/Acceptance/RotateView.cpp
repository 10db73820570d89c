// The rotate tool on a shaded cone seen from the top: a drag turns the view (the window then shows the
// working view), and an angle typed into the tool's X field turns it further.
#include "Acceptance/Driver/ConeScenario.h"

using namespace Acceptance;

namespace {

class RotateScenario : public ConeScenario {};

} // namespace

TEST_F(RotateScenario, RotateView) {
    const int cone = MakeShadedCone();
    ASSERT_GT(cone, 0);
    const QImage top = Look("the cone from the top");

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
}
