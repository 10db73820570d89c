// The trackball window over a shaded cone: a drag on the ball rolls the view, and the window then shows
// the working view; the corner box then shows the zones, the right zone turns the view one step, and
// the centre zone switches to spinning, which a second press in the centre stops.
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

    // The corner box, pressed right after the drag, makes zones of the ball.
    const QRect ballArea(At(10, 10), At(90, 95));
    const QImage sphere = Look("the sphere face");
    p = At(92, 7);
    desktop.Click(p.x(), p.y());
    int redrawn = 0;
    ASSERT_TRUE(WaitForScreen(
        "the zone face",
        [&](const QImage& screen) {
            redrawn = CountChanged(sphere, screen, ballArea);
            return redrawn > ballArea.width() * ballArea.height() / 20;
        },
        seconds(10)))
        << "the corner box did not change the ball: " << redrawn << " pixels changed";

    // The right zone turns the view by one step, and only once.
    before = Look("before the step");
    p = At(85, 52);
    desktop.Click(p.x(), p.y());
    ASSERT_TRUE(WaitForScreen(
        "stepped",
        [&](const QImage& screen) {
            changed = ConeShapeChanged(before, screen);
            return changed > cone / 200;
        },
        seconds(10)))
        << "the right zone did not turn the view: " << changed << " pixels changed of " << cone;
    QImage stepped;
    ASSERT_TRUE(WaitForStillCone("settled after the step", &stepped));
    EXPECT_FALSE(WaitForTurn("still after the step", stepped, cone, &changed))
        << "the view went on turning after one step";

    // The centre zone switches to spinning: the right zone then turns the view on its own.
    p = At(50, 52);
    desktop.Click(p.x(), p.y());
    before = Look("before the spin");
    p = At(85, 52);
    desktop.Click(p.x(), p.y());
    ASSERT_TRUE(WaitForTurn("spinning", before, cone, &changed)) << changed;
    const QImage turned = desktop.Grab();
    ASSERT_TRUE(WaitForTurn("spinning on", turned, cone, &changed)) << "the spin stopped by itself";

    // A second press in the centre ends the spin (and spinning with it).
    p = At(50, 52);
    desktop.Click(p.x(), p.y());
    QImage stopped;
    ASSERT_TRUE(WaitForStillCone("stopped", &stopped)) << "the press in the centre did not stop the spin";
    EXPECT_FALSE(WaitForTurn("still stopped", stopped, cone, &changed))
        << "the cone turned on after the press in the centre: " << changed << " pixels changed";
}
