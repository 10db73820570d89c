// Measure > Analysis Display > Curvature over a selected cone opens the curvature legend beside the
// drawing and colours the cone: its Gaussian curvature is zero everywhere, one value, so the whole part
// takes the colour of the strip's middle row; closing the legend ends the plot and the colours go.
#include "Acceptance/Driver/ConeScenario.h"

using namespace Acceptance;

namespace {

// Green of the strip's middle row, however the lighting darkens it.
int Greens(const QImage& screen, const QRect& area) {
    int count = 0;
    const QRect inside = area.intersected(screen.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb p = screen.pixel(x, y);
            if (qGreen(p) > 90 && qRed(p) * 3 < qGreen(p) && qBlue(p) * 3 < qGreen(p))
                ++count;
        }
    return count;
}

// Strip rows whose colour is mostly red or mostly blue, in a column of the legend's strip.
bool StripRunsBlueToRed(const QImage& screen, const QRect& strip) {
    const int x = strip.center().x();
    const QRgb top = screen.pixel(x, strip.top() + 2), bottom = screen.pixel(x, strip.bottom() - 2);
    return qRed(top) > 200 && qBlue(top) < 60 && qBlue(bottom) > 200 && qRed(bottom) < 60;
}

} // namespace

TEST_F(ConeScenario, AnalysisCurvatureLegend) {
    const int cone = MakeShadedCone();
    ASSERT_GT(cone, 0);
    const QImage shaded = Look("shaded cone");
    const int greenBefore = Greens(shaded, Area());

    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    desktop.Click(Area().center().x(), Area().center().y());
    const std::set<unsigned long> before = WindowIds();
    ASSERT_TRUE(ChooseSubMenuItem("Measure", "Analysis Display", "Curvature"));
    TopWindow legend;
    ASSERT_TRUE(WaitForNewWindow(before, &legend)) << "no legend opened";
    EXPECT_NE(legend.title.find("Curvature Plot Settings"), std::string::npos) << legend.title;

    int green = 0;
    EXPECT_TRUE(WaitForScreen(
        "curvature colours",
        [&](const QImage& screen) {
            green = Greens(screen, Area());
            return green > greenBefore + cone / 2;
        },
        seconds(30)))
        << green << " green pixels on a cone of " << cone << "; the shaded cone had " << greenBefore;

    // The strip of the legend: red at the highest value on top, blue at the lowest below.
    const QRect strip = QRect(QPoint(28, 94), QPoint(35, 270)).translated(legend.frame.topLeft());
    EXPECT_TRUE(WaitForScreen(
        "legend strip", [&](const QImage& screen) { return StripRunsBlueToRed(screen, strip); }, seconds(10)))
        << "the legend's strip does not run from blue to red";

    // Escape in the legend closes it and ends the plot.
    desktop.Click(legend.frame.left() + 12, legend.frame.top() + 150);
    desktop.Key("Escape");
    EXPECT_TRUE(WaitUntil([&] { return !WindowIds().count(legend.id); }, seconds(10))) << "the legend stayed";
    EXPECT_TRUE(WaitForScreen(
        "colours gone",
        [&](const QImage& screen) {
            green = Greens(screen, Area());
            return green < greenBefore + cone / 10;
        },
        seconds(30)))
        << "after the legend closed " << green << " green pixels remain; the shaded cone had " << greenBefore;
}
