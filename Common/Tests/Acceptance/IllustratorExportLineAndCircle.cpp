// File > Export as Adobe Illustrator: a line typed as X 2, Y 1 (from (2, 1) to (3, 1)) and a circle of the
// typed diameter 3 about a clicked centre. "Adobe Illustrator" chosen in the list of formats and a path
// typed: the file's path of the line, read as numbers, is level, and its start lies where the page mapping
// puts it: the drawing's lower left corner at the page's origin and the line's own length as the page
// points of an inch (within half a point, the circle's box coming from its display polyline).
#include "Acceptance/Driver/ConeScenario.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>

using namespace Acceptance;

TEST_F(ConeScenario, IllustratorExportLineAndCircle) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    const QRect area = Area();

    ASSERT_TRUE(PickFromFlyout({"LINE_RUBBER_BAND", "LINE_POLYLINE", "LINE_MIDDLE"}, "LINE_RUBBER_BAND"));
    ASSERT_TRUE(WaitForPrompt("start point"));
    ASSERT_TRUE(TypeIntoField("X:", "2", "Tab"));
    ASSERT_TRUE(TypeIntoField("Y:", "1"));

    const int cx = area.left() + area.width() / 4, cy = area.top() + area.height() * 3 / 4;
    const int r = area.height() / 10;
    ASSERT_TRUE(PickFromFlyout({"CIRCLE_1", "CIRCLE_3"}, "CIRCLE_1"));
    ASSERT_TRUE(WaitForPrompt("centre"));
    desktop.Glide(cx, cy);
    desktop.Click(cx, cy);
    ASSERT_TRUE(WaitForPrompt("point"));
    desktop.Glide(cx + r, cy);
    desktop.Click(cx + r, cy);
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    ASSERT_TRUE(WaitForPrompt("Select"));
    desktop.Glide(cx - r, cy);
    desktop.Click(cx - r, cy);
    ASSERT_TRUE(WaitForPrompt("Diameter")) << "the click did not pick the circle";
    ASSERT_TRUE(TypeIntoField("Diameter:", "3"));
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));

    // The saved drawing gives the box of the line and the circle.
    const std::string saved = FilesFolder() + "/drawn.mvu";
    ASSERT_TRUE(SaveAs(saved));
    std::vector<Curve> curves;
    ASSERT_TRUE(WaitUntil([&] { return ReadCurves(saved, &curves) && curves.size() >= 2; }, seconds(20)));
    double low[2] = {1e30, 1e30}, high[2] = {-1e30, -1e30};
    bool lineFound = false;
    for (const Curve& curve : curves) {
        lineFound = lineFound || curve.kind == 9;
        for (const auto& p : curve.points)
            for (int k = 0; k < 2; ++k)
                low[k] = std::min(low[k], p[k]), high[k] = std::max(high[k], p[k]);
    }
    ASSERT_TRUE(lineFound) << "the saved drawing holds no line";
    ASSERT_GT(high[1] - low[1], 2.9) << "the circle's typed diameter did not reach the drawing";

    double centre[2] = {0, 0};
    for (const Curve& curve : curves)
        if (curve.kind == 10 && !curve.points.empty()) {
            double lo[2] = {1e30, 1e30}, hi[2] = {-1e30, -1e30};
            for (const auto& p : curve.points)
                for (int k = 0; k < 2; ++k)
                    lo[k] = std::min(lo[k], p[k]), hi[k] = std::max(hi[k], p[k]);
            for (int k = 0; k < 2; ++k)
                centre[k] = (lo[k] + hi[k]) / 2;
        }

    const std::string ai = FilesFolder() + "/drawn.ai";
    ASSERT_TRUE(TransferThroughTable("Export", "Adobe Illustrator", ai));
    std::string text;
    ASSERT_TRUE(WaitUntil(
        [&] {
            std::ifstream in(ai, std::ios::binary);
            text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            return text.find("%%EOF") != std::string::npos;
        },
        seconds(20)))
        << "no finished Illustrator file at " << ai;

    // The line is the path of one move and one line-to followed by a stroke.
    std::istringstream lines(text);
    std::string line, previous, beforePrevious;
    double start[2] = {0, 0}, end[2] = {0, 0};
    bool found = false;
    while (std::getline(lines, line) && !found) {
        if (line == "S" && previous.size() > 2 && previous.substr(previous.size() - 2) == " L" &&
            beforePrevious.size() > 2 && beforePrevious.substr(beforePrevious.size() - 2) == " m") {
            std::istringstream(beforePrevious) >> start[0] >> start[1];
            std::istringstream(previous) >> end[0] >> end[1];
            found = true;
        }
        beforePrevious = previous;
        previous = line;
    }
    ASSERT_TRUE(found) << "no two-point stroked path in the file";
    const double scale = end[0] - start[0];
    ASSERT_GT(scale, 10) << "the line's page length";
    EXPECT_NEAR(end[1], start[1], 1e-6) << "the level line is not level";
    const double left = std::min(2.0, centre[0] - 1.5), bottom = std::min(1.0, centre[1] - 1.5);
    EXPECT_NEAR(start[0], (2 - left) * scale, 0.5);
    EXPECT_NEAR(start[1], (1 - bottom) * scale, 0.5);
}
