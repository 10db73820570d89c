// Two helices about clicked axes from the Spline flyout's helix cell, two and a half turns each: the first
// clicked plainly turns right-handed about its axis (+2.5 turns from its start to its end), the second,
// with Ctrl held down before its second axis point (the prompt bar then says it will be left-handed),
// turns the other way (-2.5 turns). Judged on the saved helices' points.
#include "Acceptance/Driver/ConeScenario.h"

#include <cmath>
#include <cstdio>

using namespace Acceptance;

class HelixHandednessScenario : public ConeScenario {
protected:
    // The turns of the points about the axis from a to b (x, y on the work plane), counted positive the
    // right-handed way about a to b.
    static double SignedTurnsAbout(const std::vector<std::array<double, 3>>& p, const QPointF& a,
                                   const QPointF& b) {
        const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
        const double u[3] = {(b.x() - a.x()) / length, (b.y() - a.y()) / length, 0};
        auto radial = [&](const std::array<double, 3>& q, double r[3]) {
            const double d[3] = {q[0] - a.x(), q[1] - a.y(), q[2]};
            const double along = d[0] * u[0] + d[1] * u[1] + d[2] * u[2];
            for (int k = 0; k < 3; ++k)
                r[k] = d[k] - along * u[k];
        };
        double turned = 0;
        for (size_t i = 0; i + 1 < p.size(); ++i) {
            double r0[3], r1[3];
            radial(p[i], r0);
            radial(p[i + 1], r1);
            const double cross[3] = {r0[1] * r1[2] - r0[2] * r1[1], r0[2] * r1[0] - r0[0] * r1[2],
                                     r0[0] * r1[1] - r0[1] * r1[0]};
            turned += std::atan2(cross[0] * u[0] + cross[1] * u[1] + cross[2] * u[2],
                                 r0[0] * r1[0] + r0[1] * r1[1] + r0[2] * r1[2]);
        }
        return turned / (2 * M_PI);
    }
    bool ClickedPosition(const QPoint& at, QPointF* position) {
        double x = 0, y = 0;
        if (!ReadCursorPosition(at, &x, &y))
            return false;
        *position = QPointF(x, y);
        return true;
    }
    void ClickPoint(const QPoint& at) {
        desktop.WaitOutDoubleClick();
        desktop.Glide(at.x(), at.y());
        desktop.Click(at.x(), at.y());
    }
};

TEST_F(HelixHandednessScenario, HelixLeftHandedByCtrl) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    const QRect area = Area();
    const QPoint starts[2] = {{area.left() + area.width() * 3 / 10, area.top() + area.height() * 3 / 10},
                              {area.left() + area.width() * 3 / 10, area.top() + area.height() * 7 / 10}};
    const QPoint ends[2] = {{area.left() + area.width() * 7 / 10, starts[0].y()},
                            {area.left() + area.width() * 7 / 10, starts[1].y()}};
    QPointF a[2], b[2];
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(ClickedPosition(starts[i], &a[i]));
        ASSERT_TRUE(ClickedPosition(ends[i], &b[i]));
    }
    const double length = std::hypot(b[0].x() - a[0].x(), b[0].y() - a[0].y());
    ASSERT_GT(length, 0.5);

    ASSERT_TRUE(PickFlyoutCell(SplineFlyoutCells(), 5, kSplineFlyoutCount));
    ASSERT_TRUE(WaitForPrompt("helix axis"));
    char pitch[32], diameter[32];
    std::snprintf(pitch, sizeof pitch, "%.4f", length / 2.5);
    std::snprintf(diameter, sizeof diameter, "%.4f", length / 4);
    ASSERT_TRUE(TypeIntoField("Pitch", pitch, "Tab"));
    ASSERT_TRUE(TypeIntoField("Diameter", diameter, "Tab"));
    ClickPoint(starts[0]);
    ClickPoint(ends[0]);
    ASSERT_TRUE(WaitForPrompt("helix axis"));

    ClickPoint(starts[1]);
    desktop.KeyDown("Control_L");
    const bool told = WaitForPrompt("left-handed");
    ClickPoint(ends[1]);
    const bool next = WaitForPrompt("helix axis");
    desktop.KeyUp("Control_L");
    EXPECT_TRUE(told) << "the prompt bar did not say the helix will be left-handed";
    ASSERT_TRUE(next);

    const std::string saved = FilesFolder() + "/helices.mvu";
    std::vector<Curve> curves;
    ASSERT_TRUE(SaveAs(saved) && ReadCurves(saved, &curves));
    ASSERT_EQ(curves.size(), 2u);
    // Eleven samples a quarter turn apart: the turns are known to well within a tenth.
    EXPECT_NEAR(SignedTurnsAbout(curves[0].points, a[0], b[0]), 2.5, 0.1) << "the plain helix";
    EXPECT_NEAR(SignedTurnsAbout(curves[1].points, a[1], b[1]), -2.5, 0.1) << "the helix made with Ctrl";
}
