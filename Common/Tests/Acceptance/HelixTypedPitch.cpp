// A helix about two clicked axis points, with a typed pitch and diameter, from the Spline flyout's helix
// cell. The saved helix starts half the diameter from the first click, keeps that distance from the axis
// all along, ends one axis length along it and rises one typed pitch per turn; a pitch typed afterwards
// (Enter) changes that helix, and one Undo brings the first pitch back.
#include "Acceptance/Driver/ConeScenario.h"

#include <cmath>
#include <cstdio>

using namespace Acceptance;

namespace {

struct HelixPoint {
    double x = 0, y = 0, z = 0;
};

// What the saved helix measures about the axis from a to b: the largest departure of its samples from the
// radius, the distance of its start from a, how far along the axis it ends and its rise per turn.
struct HelixMeasure {
    double radiusError = 1e9, startFromAxisStart = 1e9, endAlong = 0, risePerTurn = 0;
};

HelixMeasure MeasureHelix(const std::vector<std::array<double, 3>>& p, const HelixPoint& a,
                          const HelixPoint& b, double radius) {
    HelixMeasure m;
    const double ax = b.x - a.x, ay = b.y - a.y, az = b.z - a.z;
    const double length = std::sqrt(ax * ax + ay * ay + az * az);
    const double ux = ax / length, uy = ay / length, uz = az / length;
    m.radiusError = 0;
    double turned = 0, previous = 0, firstX[3] = {0, 0, 0}, firstY[3] = {0, 0, 0};
    for (size_t i = 0; i < p.size(); ++i) {
        const double dx = p[i][0] - a.x, dy = p[i][1] - a.y, dz = p[i][2] - a.z;
        const double along = dx * ux + dy * uy + dz * uz;
        const double cx = dx - along * ux, cy = dy - along * uy, cz = dz - along * uz;
        const double across = std::sqrt(cx * cx + cy * cy + cz * cz);
        m.radiusError = std::max(m.radiusError, std::fabs(across - radius));
        if (i == 0) {
            m.startFromAxisStart = std::sqrt(dx * dx + dy * dy + dz * dz);
            firstX[0] = cx / across, firstX[1] = cy / across, firstX[2] = cz / across;
            firstY[0] = uy * firstX[2] - uz * firstX[1];
            firstY[1] = uz * firstX[0] - ux * firstX[2];
            firstY[2] = ux * firstX[1] - uy * firstX[0];
        }
        const double angle = std::atan2(cx * firstY[0] + cy * firstY[1] + cz * firstY[2],
                                        cx * firstX[0] + cy * firstX[1] + cz * firstX[2]);
        if (i > 0) {
            double step = angle - previous;
            step -= 2 * M_PI * std::round(step / (2 * M_PI));
            turned += step;
        }
        previous = angle;
        m.endAlong = along;
    }
    m.risePerTurn = m.endAlong / (std::fabs(turned) / (2 * M_PI));
    return m;
}

} // namespace

class HelixTypedPitchScenario : public ConeScenario {
protected:
    bool ReadPositionAt(QPoint at, HelixPoint* read) { return ReadCursorPosition(at, &read->x, &read->y); }

    bool SavedHelix(const std::string& name, std::vector<std::array<double, 3>>* points) {
        const std::string saved = FilesFolder() + "/" + name;
        std::vector<Curve> curves;
        if (!SaveAs(saved) || !ReadCurves(saved, &curves))
            return false;
        if (curves.size() != 1 || curves[0].kind != 16 || curves[0].points.size() != 11) {
            Note("the drawing holds " + std::to_string(curves.size()) + " curves, not one helix");
            return false;
        }
        *points = curves[0].points;
        return true;
    }
};

TEST_F(HelixTypedPitchScenario, HelixTypedPitch) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    const QRect area = Area();
    const QPoint start(area.left() + area.width() * 3 / 10, area.top() + area.height() / 2);
    const QPoint end(area.left() + area.width() * 7 / 10, area.top() + area.height() * 2 / 5);
    HelixPoint a, b;
    ASSERT_TRUE(ReadPositionAt(start, &a));
    ASSERT_TRUE(ReadPositionAt(end, &b));
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    ASSERT_GT(length, 0.5);

    ASSERT_TRUE(PickFlyoutCell(SplineFlyoutCells(), 5, kSplineFlyoutCount));
    ASSERT_TRUE(WaitForPrompt("helix axis"));
    // Two and a half turns: few enough that the eleven samples on disk tell the turns apart.
    char pitch[32], diameter[32], secondPitch[32];
    std::snprintf(pitch, sizeof pitch, "%.4f", length / 2.5);
    std::snprintf(diameter, sizeof diameter, "%.4f", length / 4);
    std::snprintf(secondPitch, sizeof secondPitch, "%.4f", length / 3.5);
    ASSERT_TRUE(TypeIntoField("Pitch", pitch, "Tab"));
    ASSERT_TRUE(TypeIntoField("Diameter", diameter, "Tab"));
    desktop.Glide(start.x(), start.y());
    desktop.Click(start.x(), start.y());
    desktop.Glide(end.x(), end.y());
    desktop.Click(end.x(), end.y());
    ASSERT_TRUE(WaitForPrompt("helix axis"));

    // The readout shows three decimals: the axis is known to half a thousandth at each end.
    constexpr double kRead = 0.002;
    const double radius = std::atof(diameter) / 2;
    std::vector<std::array<double, 3>> p;
    ASSERT_TRUE(SavedHelix("helix.mvu", &p));
    HelixMeasure m = MeasureHelix(p, a, b, radius);
    EXPECT_NEAR(m.startFromAxisStart, radius, kRead) << "the helix does not start half its diameter out";
    EXPECT_LT(m.radiusError, kRead) << "the helix leaves its cylinder";
    EXPECT_NEAR(m.endAlong, length, kRead) << "the helix is not as tall as its axis is long";
    EXPECT_NEAR(m.risePerTurn, std::atof(pitch), kRead) << "the helix does not rise one pitch per turn";

    // A new pitch, entered, changes the helix just made; the saves come after the keys that change it.
    ASSERT_TRUE(TypeIntoField("Pitch", secondPitch, "Return"));
    ASSERT_TRUE(SavedHelix("helix2.mvu", &p));
    m = MeasureHelix(p, a, b, radius);
    EXPECT_NEAR(m.risePerTurn, std::atof(secondPitch), kRead) << "the entered pitch did not change the helix";
    EXPECT_NEAR(m.endAlong, length, kRead) << "the new pitch changed the helix's height";

    // One Undo brings the first pitch back.
    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    ASSERT_TRUE(SavedHelix("helix3.mvu", &p));
    EXPECT_NEAR(MeasureHelix(p, a, b, radius).risePerTurn, std::atof(pitch), kRead)
        << "one Undo did not bring the first pitch back";
}
