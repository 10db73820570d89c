// The Trim flyout's divide and split: "trim_segment" offers its three sub-tools; in the divide sub-tool a
// count typed as 3.9 is taken as 3, and a click on the ten-unit line divides it into three equal lines (the
// marks at their ends are not judged here: the unit tests check where they go). In
// the split sub-tool the circle is picked, then a point on its top: it becomes two arcs meeting there and at
// its start. Saved, the drawing holds the three lines and the two arcs.
#include "Acceptance/Driver/TrimScenario.h"

#include <algorithm>
#include <cmath>

using namespace Acceptance;

TEST_F(TrimScenario, DivideAndSplitCurves) {
    QImage shown;
    ASSERT_TRUE(OpenTrimDrawing("TrimSegment.mvu", &shown));
    // The blue line runs from (5, 5) to (15, 5); the green circle of radius 2 lies about (10, 11).
    TakeScale(shown, 10, 5, 5);
    // The flyout's third cell (its icon looks much like the first's).
    ASSERT_TRUE(PickFlyoutCell(TrimCellIcons(), 2, 7));
    ASSERT_TRUE(WaitForPrompt("boundaries to split"));
    const std::vector<QPoint> cells = SubToolCells();
    ASSERT_EQ(cells.size(), 3u) << "cut at boundaries, divide and split at a point";

    desktop.Click(cells[1].x(), cells[1].y());
    ASSERT_TRUE(WaitForPrompt("divide into pieces"));
    ASSERT_TRUE(TypeIntoField("Pieces:", "3.9"));
    ClickAt(7, 5);
    // The window's title marks the drawing changed once the pieces replace the line.
    ASSERT_TRUE(WaitUntil([&] { return desktop.FindWindow("*--", nullptr); }, seconds(10)))
        << "the drawing was not changed by the click";

    desktop.Click(cells[2].x(), cells[2].y());
    ASSERT_TRUE(WaitForPrompt("curve to split"));
    ClickAt(10, 9);
    EXPECT_TRUE(WaitForScreen(
        "circle picked", [&](const QImage& s) { return CountColour(s, Box(8, 12.5, 12, 13.5), kRed) > 10; },
        seconds(5)));
    ASSERT_TRUE(WaitForPrompt("point to split the curve at"));
    ClickAt(10, 13);
    ASSERT_TRUE(WaitForPrompt("curve to split"));

    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    const std::string saved = FilesFolder() + "/divided.mvu";
    ASSERT_TRUE(SaveAs(saved));
    std::vector<Curve> curves;
    ASSERT_TRUE(ReadCurves(saved, &curves));
    std::vector<Curve> lines = OfColour(curves, 0, 0, 255);
    ASSERT_EQ(lines.size(), 3u) << "3.9 pieces are 3";
    std::vector<double> starts;
    for (const Curve& line : lines) {
        const double a = std::min(line.points.front()[0], line.points.back()[0]);
        const double b = std::max(line.points.front()[0], line.points.back()[0]);
        EXPECT_NEAR(b - a, 10.0 / 3, 1e-6);
        EXPECT_NEAR(line.points.front()[1], 5, 1e-9);
        starts.push_back(a);
    }
    std::sort(starts.begin(), starts.end());
    EXPECT_NEAR(starts[0], 5, 1e-6);
    EXPECT_NEAR(starts[1], 5 + 10.0 / 3, 1e-6);
    EXPECT_NEAR(starts[2], 5 + 20.0 / 3, 1e-6);

    const std::vector<Curve> arcs = OfColour(curves, 0, 160, 0);
    ASSERT_EQ(arcs.size(), 2u) << "the circle split in two";
    auto near = [](const std::array<double, 3>& p, double x, double y) {
        return std::hypot(p[0] - x, p[1] - y) < 1e-6;
    };
    for (const Curve& arc : arcs) {
        for (const auto& p : arc.points)
            EXPECT_NEAR(std::hypot(p[0] - 10, p[1] - 11), 2, 1e-6);
        const auto& s = arc.points.front();
        const auto& e = arc.points.back();
        // Each runs between the picked point (10, 13) and the circle's start (12, 11).
        EXPECT_TRUE((near(s, 10, 13) && near(e, 12, 11)) || (near(s, 12, 11) && near(e, 10, 13)))
            << "an arc from (" << s[0] << ", " << s[1] << ") to (" << e[0] << ", " << e[1] << ")";
    }
}
