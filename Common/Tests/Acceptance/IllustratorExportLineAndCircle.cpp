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

    ASSERT_TRUE(DrawTypedLineAndCircle());

    // The saved drawing gives the box of the line and the circle.
    const std::string saved = FilesFolder() + "/drawn.mvu";
    ASSERT_TRUE(SaveAs(saved));
    std::vector<Curve> curves;
    ASSERT_TRUE(WaitUntil([&] { return ReadCurves(saved, &curves) && curves.size() >= 2; }, seconds(20)));
    double low[3], high[3], lineLow[3], lineHigh[3];
    ASSERT_TRUE(CurvesBox(curves, 9, lineLow, lineHigh)) << "the saved drawing holds no line";
    ASSERT_TRUE(CurvesBox(curves, -1, low, high));
    ASSERT_GT(high[1] - low[1], 2.9) << "the circle's typed diameter did not reach the drawing";

    double centre[3] = {0, 0, 0}, circleLow[3], circleHigh[3];
    if (CurvesBox(curves, 10, circleLow, circleHigh))
        for (int k = 0; k < 3; ++k)
            centre[k] = (circleLow[k] + circleHigh[k]) / 2;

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
