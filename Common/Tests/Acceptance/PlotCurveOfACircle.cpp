// The pack's plot-curve tool (its cell on the palette of Window > View Palette) on a circle of diameter 3
// picked on its rim, then 2 typed into the prompt bar's "Factor:" field, which plots again at once: the
// saved drawing holds two plot lines of 100 points (the first plot taken back), the slope plot and the
// curvature plot, the latter at twice the circle's curvature 1/1.5 all along (1e-4).
#include "SailvaneScenario.h"

#include <cmath>

using namespace Acceptance;

class PlotCurveScenario : public SailvaneScenario {
protected:
    // The plot lines of the drawing saved now: the polylines of 100 points; the curvature plot is the one
    // whose heights stay the same.
    bool SavedPlots(const std::string& name, int* plots, double* lowest, double* highest) {
        const std::string path = FilesFolder() + "/" + name;
        std::vector<Curve> curves;
        if (!SaveAs(path) || !ReadCurves(path, &curves))
            return false;
        *plots = 0;
        *lowest = 1e30;
        *highest = -1e30;
        for (const Curve& c : curves) {
            if (c.kind != 9 || c.vertices.size() != 100u)
                continue;
            ++*plots;
            double low = 1e30, high = -1e30;
            for (const auto& p : c.vertices) {
                low = std::min(low, std::fabs(p[1]));
                high = std::max(high, std::fabs(p[1]));
            }
            if (high - low < 1e-3) {
                *lowest = low;
                *highest = high;
            }
        }
        return true;
    }
};

TEST_F(PlotCurveScenario, PlotCurveOfACircle) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    ASSERT_TRUE(DrawTypedLineAndCircle());
    QRect circle;
    ASSERT_TRUE(FindLowerLeftCircle(&circle));

    ASSERT_TRUE(ClickPackCell("SAIL_PLOTCURVE"));
    ASSERT_TRUE(WaitForPrompt("Pick the curves to plot"));
    const QPoint rim(circle.left(), circle.center().y());
    desktop.Glide(rim.x(), rim.y());
    desktop.Click(rim.x(), rim.y());
    ASSERT_TRUE(WaitForPrompt("Pick the curves to plot")) << "the tool does not ask again";
    Keep("the plot", desktop.Grab());
    // The factor typed while the tool waits for the next pick: the plot is drawn again at once.
    ASSERT_TRUE(TypeIntoField("Factor:", "2"));
    ASSERT_TRUE(WaitForPrompt("Pick the curves to plot"));
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    int plots = 0;
    double lowest = 0, highest = 0;
    ASSERT_TRUE(SavedPlots("plot.mvu", &plots, &lowest, &highest));
    EXPECT_EQ(plots, 2) << "one slope plot and one curvature plot: the first plot was taken back";
    EXPECT_NEAR(lowest, 2 / 1.5, 1e-4) << "the curvature plot at twice the circle's curvature";
    EXPECT_NEAR(highest, 2 / 1.5, 1e-4);
}
