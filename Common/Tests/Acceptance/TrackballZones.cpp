// The trackball window over a shaded cone: a drag on the ball rolls the view, and the window then shows
// the working view.
#include "Acceptance/Driver/ConeScenario.h"

using namespace Acceptance;

namespace {

class TrackballScenario : public ConeScenario {
protected:
    // A client pixel of the trackball window (100 x 125) on the screen: the frame's border is as wide
    // on every side, the caption stands above.
    QPoint At(int x, int y) const {
        const int border = (ball.frame.width() - 100) / 2;
        return QPoint(ball.frame.left() + border + x, ball.frame.bottom() + 1 - border - 125 + y);
    }
    // Waits until the cone's shape differs from `before` by a part of the cone.
    bool WaitForTurn(const std::string& label, const QImage& before, int cone, int* changed) {
        return WaitForScreen(
            label,
            [&](const QImage& screen) {
                *changed = ConeShapeChanged(before, screen);
                return *changed > cone / 20;
            },
            seconds(10));
    }
    TopWindow ball;
};

} // namespace

TEST_F(TrackballScenario, TrackballZones) {
    const int cone = MakeShadedCone();
    ASSERT_GT(cone, 0);
    ASSERT_TRUE(ChooseMenuItem("Window", "Trackball"));
    ASSERT_TRUE(WaitForWindow("Trackball", &ball)) << "the trackball window does not show";
    ASSERT_GE(ball.frame.width(), 90);
    ASSERT_GE(ball.frame.height(), 110);

    // A drag from the ball's centre to its right rolls the view.
    QImage before = Look("the cone before the drag");
    QPoint p = At(50, 52);
    desktop.MoveTo(p.x(), p.y());
    desktop.Press();
    p = At(90, 52);
    desktop.Glide(p.x(), p.y(), 10);
    desktop.Release();
    int changed = 0;
    EXPECT_TRUE(WaitForTurn("rolled by the ball", before, cone, &changed))
        << "a drag on the ball changed " << changed << " pixels of a cone of " << cone;
    EXPECT_TRUE(WaitForWindow("Working View", nullptr)) << "the window does not show the working view";

    // The corner box makes zones of the ball; the right zone turns the view by one step.
}
