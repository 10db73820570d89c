// On a drawing of a red ball of radius 1 about the origin seen from the top, beside it the symbol of the
// infinite plane x = 0 at (0, -2), the plane-intersection cell of the Surface Utils flyout with the plane
// and then the ball makes the section: saved, it is the ball's great circle in x = 0 (one curve, or two
// arcs where the ball's seam lies in the plane), every one of its points 1 from the centre with x = 0
// (within 0.001) and the curves together 2 pi long (within 0.01). One Edit > Undo takes the section back.
#include "SurfaceCellScenario.h"

#include <algorithm>
#include <cmath>

using namespace Acceptance;

TEST_F(SurfaceCellScenario, PlaneSectionOfBall) {
    // The ball's box measures its height from all its reds and its width across the upper eighth only:
    // for a circle that band is 0.78 of the diameter wide.
    QRect box;
    ASSERT_TRUE(OpenRedDrawing("RedBallAndPlane.mvu", 0.78, &box, {"Zoom to Fit"}));
    const double unit = box.height() / 2.0;
    const QPoint centre(box.center().x(), box.top() + box.height() / 2);
    const QPoint planeSymbol = centre + QPoint(0, int(std::lround(2 * unit)));

    ASSERT_TRUE(PickSurfaceCell(SurfaceUtils, 0, "cutting planes"))
        << "the plane-intersection cell did not start";
    ClickAt(planeSymbol);
    ASSERT_TRUE(WaitForPrompt("meshes to cut")) << "the plane was not taken";
    ClickAt(centre);
    ASSERT_TRUE(WaitForPrompt("cutting planes")) << "the section did not end its pass";

    std::vector<Curve> curves;
    int step = 0;
    const auto saved = [&](size_t count) {
        return WaitUntil(
            [&] {
                const std::string path = FilesFolder() + "/section-" + std::to_string(++step) + ".mvu";
                return SaveAs(path) && ReadCurves(path, &curves) && curves.size() == count;
            },
            seconds(20));
    };
    // The kernel's ball may cut into arcs at its seam: together they make the circle.
    ASSERT_TRUE(WaitUntil(
        [&] {
            const std::string path = FilesFolder() + "/section-" + std::to_string(++step) + ".mvu";
            return SaveAs(path) && ReadCurves(path, &curves) && !curves.empty();
        },
        seconds(20)))
        << "no section curve saved";
    EXPECT_LE(curves.size(), 2u);
    double length = 0;
    for (const Curve& curve : curves) {
        const std::vector<std::array<double, 3>>& points = curve.points;
        ASSERT_EQ(points.size(), 11u);
        for (size_t i = 0; i < points.size(); ++i) {
            const auto& p = points[i];
            EXPECT_NEAR(std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]), 1, 1e-3) << "point " << i;
            EXPECT_NEAR(p[0], 0, 1e-3) << "point " << i;
            if (i == 0)
                continue;
            // Between two points of the unit circle the curve runs the angle their chord spans.
            const auto& q = points[i - 1];
            const double chord = std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) +
                                           (p[2] - q[2]) * (p[2] - q[2]));
            length += 2 * std::asin(std::min(1.0, chord / 2));
        }
    }
    EXPECT_NEAR(length, 2 * 3.14159265358979323846, 0.01) << "the section is not the whole circle";

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(saved(0)) << curves.size() << " curves saved after one undo";
}
