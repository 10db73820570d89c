// A sphere seen from a corner (View > Isometric) shows as a round ball: nothing of its outline runs off
// across the window (once, curves ran from its poles to far outside it).
#include "Acceptance/Driver/ConeScenario.h"
#include "Acceptance/Driver/Picture.h"

#include <algorithm>

using namespace Acceptance;

namespace {

bool IsSphereBlue(QRgb c) {
    return qBlue(c) > 120 && qBlue(c) > qRed(c) + 60;
}

} // namespace

TEST_F(ConeScenario, IsometricSphereOutline) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    // Without the work plane's axes, whatever is drawn outside the ball is the ball's.
    ASSERT_TRUE(ChooseMenuItem("View", "Show Axes"));
    ASSERT_TRUE(PickFromFlyout({"SPHERE_1PT", "CONEUIO_3PT"}, "SPHERE_1PT"));
    ASSERT_TRUE(WaitForPrompt("Sphere by centre"));
    const QPoint centre = Area().center();
    desktop.Glide(centre.x(), centre.y());
    desktop.Click(centre.x(), centre.y());
    int made = 0;
    ASSERT_TRUE(WaitForCone(
        "sphere made", [](int n) { return n >= 1000; }, &made));
    ASSERT_TRUE(ChooseMenuItem("View", "Isometric"));
    // The pointer leaves the drawing, so that its busy cursor is no ink of the drawing's.
    desktop.Glide(Area().right() - 10, Area().top() - 12);
    QImage still;
    ASSERT_TRUE(WaitForStillCone("the isometric sphere settled", &still));

    // The ball: the box of its shaded blue, a circle's box as wide as it is tall.
    int left = Area().right(), right = Area().left(), top = Area().bottom(), bottom = Area().top();
    for (int y = Area().top(); y <= Area().bottom(); ++y)
        for (int x = Area().left(); x <= Area().right(); ++x)
            if (IsSphereBlue(still.pixel(x, y))) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    ASSERT_GT(right - left, 20) << "no shaded sphere in the isometric view";
    EXPECT_NEAR(right - left, bottom - top, 3) << "the sphere does not show round";
    // Its outline and seam lie on it: 6 pixels around the blue box leave room for the outline's width and
    // smoothing. The band at the window's top holds the sphere tool's mode strip.
    const QRect ball(QPoint(left - 6, top - 6), QPoint(right + 6, bottom + 6));
    const QRgb paper = CommonColour(still, QRect(Area().bottomLeft() - QPoint(0, 80), QSize(80, 80)));
    const QRect drawing(Area().left(), Area().top() + 60, Area().width(), Area().height() - 60);
    int outside = 0;
    for (int y = drawing.top(); y <= drawing.bottom(); ++y)
        for (int x = drawing.left(); x <= drawing.right(); ++x)
            if (!ball.contains(x, y) && CountOtherThan(still, QRect(x, y, 1, 1), paper) > 0)
                ++outside;
    EXPECT_EQ(outside, 0) << "pixels drawn outside the sphere of " << right - left << " pixels across";
}
