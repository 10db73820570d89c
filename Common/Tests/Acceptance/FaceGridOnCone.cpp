// Points on a face: with the face-grid tool picked from the Point flyout, a click on the shaded cone's
// sloping side puts a grid of points on it.
#include "Acceptance/Driver/ConeScenario.h"

using namespace Acceptance;

namespace {

// A grid of five by five point markers, even with half of them behind the cone.
constexpr int kGridPixels = 40;

} // namespace

TEST_F(ConeScenario, FaceGridOnCone) {
    ASSERT_GT(MakeShadedCone(), 0);
    ASSERT_TRUE(PickFromFlyout({"POINT", "POINT_ALONG_CURVE", "POINT_ALONG_SURFACE"}, "POINT_ALONG_SURFACE"));
    ASSERT_TRUE(WaitForPrompt("face"));

    const QPoint away = Area().bottomRight() - QPoint(30, 30);
    desktop.MoveTo(away.x(), away.y());
    QImage before;
    ASSERT_TRUE(WaitForStillCone("the cone before the pick", &before));
    const QRect cone = Area().intersected(QRect(Area().center() - QPoint(150, 150), QSize(300, 300)));

    // Off the apex, on the cone's sloping face.
    const QPoint onFace = Area().center() + QPoint(40, 25);
    desktop.Glide(onFace.x(), onFace.y());
    desktop.Click(onFace.x(), onFace.y());
    desktop.MoveTo(away.x(), away.y());
    int changed = 0;
    EXPECT_TRUE(WaitForScreen(
        "grid points on the face",
        [&](const QImage& s) {
            changed = CountChanged(before, s, cone);
            return changed > kGridPixels;
        },
        seconds(10)))
        << "a click on the cone's face changed only " << changed << " pixels round it";
}
