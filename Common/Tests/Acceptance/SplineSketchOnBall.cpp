// A spline sketched on a solid: on a drawing of a red ball of radius 1 about the origin seen from the top,
// the Spline flyout's sketch-on-surface cell, a click on the ball and then four clicks on it and Escape
// make one curve. Saved, it is a B-spline that lies on the ball (every one of its points 1 from the
// centre within 0.001, on the side the user sees), starting above the first click and ending above the
// last (within the readout's 0.0011 in x and y). The drawing's own reader reads the file, as reopening
// it does.
#include "Acceptance/Driver/ConeScenario.h"
#include "SurfaceCellScenario.h"

#include <cmath>

using namespace Acceptance;

TEST_F(SurfaceCellScenario, SplineSketchOnBall) {
    QRect box;
    ASSERT_TRUE(OpenRedDrawing("RedBallAndPlane.mvu", 0.78, &box, {"Zoom to Fit"}));
    const double unit = box.height() / 2.0;
    const QPoint centre(box.center().x(), box.top() + box.height() / 2);
    const auto at = [&](double x, double y) {
        return centre + QPoint(int(std::lround(x * unit)), -int(std::lround(y * unit)));
    };

    ASSERT_TRUE(PickFlyoutCell(SplineFlyoutCells(), 4, kSplineFlyoutCount));
    ASSERT_TRUE(WaitForPrompt("sketch the spline on")) << "the sketch-on-surface cell did not start";
    ClickAt(at(0.1, 0.5));
    ASSERT_TRUE(WaitForPrompt("passes through")) << "the ball was not taken";

    // Off the centre and the ball's rim, and no two in line across or up the screen, so that no snap or
    // alignment moves a click. Each click's place is read from the readout just before it.
    const QPoint clicks[4] = {at(-0.6, -0.45), at(-0.3, 0.45), at(0.2, -0.2), at(0.55, 0.2)};
    double read[4][2] = {};
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(ReadCursorPosition(clicks[i], &read[i][0], &read[i][1])) << "click " << i + 1;
        ClickAt(clicks[i]);
    }
    desktop.Key("Escape");
    ASSERT_TRUE(WaitForPrompt("passes through")) << "the method did not go on after the spline";
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));

    std::vector<Curve> curves;
    int step = 0;
    ASSERT_TRUE(WaitUntil(
        [&] {
            const std::string path = FilesFolder() + "/sketch-on-ball-" + std::to_string(++step) + ".mvu";
            return SaveAs(path) && ReadCurves(path, &curves) && !curves.empty();
        },
        seconds(20)))
        << "no sketched curve saved";
    ASSERT_EQ(curves.size(), 1u) << "not one sketched spline";
    const Curve& sketch = curves[0];
    EXPECT_EQ(sketch.kind, 17) << "the sketch is not a B-spline";
    ASSERT_EQ(sketch.points.size(), 11u);
    for (size_t i = 0; i < sketch.points.size(); ++i) {
        const auto& p = sketch.points[i];
        EXPECT_NEAR(std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]), 1, 1e-3)
            << "point " << i << " off the ball";
        EXPECT_GT(p[2], 0) << "point " << i << " on the ball's far side";
    }
    constexpr double kRead = 0.0011;
    EXPECT_NEAR(sketch.points.front()[0], read[0][0], kRead);
    EXPECT_NEAR(sketch.points.front()[1], read[0][1], kRead);
    EXPECT_NEAR(sketch.points.back()[0], read[3][0], kRead);
    EXPECT_NEAR(sketch.points.back()[1], read[3][1], kRead);
}
