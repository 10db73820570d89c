// Freehand sketches from the Spline flyout's sketch cell. A press with moves of four pixels or less adds
// nothing; a held drag along a path adds one NURB curve from the press to the release; a drag round a
// loop let go with Ctrl held is closed back to its first point, and its control polygon runs straight
// through the seam (a smooth join). Judged on the saved drawing.
#include "Acceptance/Driver/ConeScenario.h"

#include <cmath>

using namespace Acceptance;

namespace {

using SketchPoint = std::array<double, 3>;

double SketchGap(const SketchPoint& a, const SketchPoint& b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                     (a[2] - b[2]) * (a[2] - b[2]));
}

// The sine of the angle between b - a and c - b.
double Bend(const SketchPoint& a, const SketchPoint& b, const SketchPoint& c) {
    const double ux = b[0] - a[0], uy = b[1] - a[1], uz = b[2] - a[2];
    const double vx = c[0] - b[0], vy = c[1] - b[1], vz = c[2] - b[2];
    const double cx = uy * vz - uz * vy, cy = uz * vx - ux * vz, cz = ux * vy - uy * vx;
    return std::sqrt(cx * cx + cy * cy + cz * cz) /
           (std::sqrt(ux * ux + uy * uy + uz * uz) * std::sqrt(vx * vx + vy * vy + vz * vz));
}

} // namespace

class SketchSplineClosedScenario : public ConeScenario {
protected:
    // A held drag through the pixels, with the modifiers held from before the last glide to after the
    // release.
    void Sketch(const std::vector<QPoint>& path, int modifiers = NoModifier) {
        desktop.MoveTo(path[0].x(), path[0].y());
        desktop.Press();
        for (size_t i = 1; i < path.size(); ++i) {
            if (i + 1 == path.size() && modifiers)
                desktop.HoldModifiers(modifiers, true);
            desktop.Glide(path[i].x(), path[i].y(), 8);
        }
        desktop.Release();
        if (modifiers)
            desktop.HoldModifiers(modifiers, false);
    }
};

TEST_F(SketchSplineClosedScenario, SketchSplineClosed) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    const QRect area = Area();
    const int w = area.width() / 10, h = area.height() / 10;
    const QPoint c = area.center();
    const std::vector<QPoint> open = {{c.x() - 4 * w, c.y() - 3 * h},
                                      {c.x() - 2 * w, c.y() - 2 * h},
                                      {c.x(), c.y() - 3 * h},
                                      {c.x() + 2 * w, c.y() - 2 * h}};
    const std::vector<QPoint> loop = {{c.x() - w, c.y() + h},
                                      {c.x() + w, c.y() + h},
                                      {c.x() + w, c.y() + 3 * h},
                                      {c.x() - w, c.y() + 3 * h},
                                      {c.x() - w, c.y() + h + 10}};
    SketchPoint from{0, 0, 0}, to{0, 0, 0};
    ASSERT_TRUE(ReadCursorPosition(open.front(), &from[0], &from[1]));
    ASSERT_TRUE(ReadCursorPosition(open.back(), &to[0], &to[1]));

    ASSERT_TRUE(PickFlyoutCell(SplineFlyoutCells(), 3, kSplineFlyoutCount));
    ASSERT_TRUE(WaitForPrompt("sketch the curve"));
    // Each sketch is judged once it shows.
    const QImage before = desktop.Grab();
    auto drawnAt = [&](const std::string& label, QPoint at) {
        return WaitForScreen(
            label,
            [&](const QImage& s) {
                return CountChanged(before, s, QRect(at - QPoint(3, 3), QSize(7, 7))) > 0;
            },
            seconds(20));
    };
    Sketch(open);
    ASSERT_TRUE(drawnAt("the open sketch", open[1]));
    Sketch(loop, Control);
    ASSERT_TRUE(drawnAt("the closed sketch", loop[2]));
    // Moves of up to four pixels: no sample beyond the first, so nothing.
    const QPoint still(c.x() + 3 * w, c.y());
    Sketch({still, still + QPoint(2, 2), still + QPoint(4, 4), still + QPoint(4, -4)});
    ASSERT_TRUE(WaitForPrompt("sketch the curve"));

    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    const std::string saved = FilesFolder() + "/sketches.mvu";
    ASSERT_TRUE(SaveAs(saved));
    std::vector<Curve> curves;
    ASSERT_TRUE(ReadCurves(saved, &curves));
    ASSERT_EQ(curves.size(), 2u) << "not the open and the closed sketch alone";
    for (const Curve& curve : curves) {
        EXPECT_EQ(curve.kind, 16) << "a sketch is not a NURB curve";
        ASSERT_EQ(curve.points.size(), 11u);
        ASSERT_GE(curve.vertices.size(), 4u);
    }
    // The readout shows three decimals.
    constexpr double kRead = 0.0011;
    EXPECT_LT(SketchGap(curves[0].points.front(), from), kRead) << "the sketch does not start at the press";
    EXPECT_LT(SketchGap(curves[0].points.back(), to), kRead) << "the sketch does not end at the release";

    const Curve& closed = curves[1];
    const auto& v = closed.vertices;
    EXPECT_LT(SketchGap(closed.points.front(), closed.points.back()), 1e-6)
        << "the Ctrl sketch is not closed";
    EXPECT_LT(SketchGap(v.front(), v.back()), 1e-6);
    // The reader prints six decimals: legs of a few tenths bend by some millionths from rounding alone.
    EXPECT_LT(Bend(v[v.size() - 2], v[0], v[1]), 1e-4) << "the closed sketch's seam has a corner";
}
