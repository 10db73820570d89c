// File > Export as CGM: a line typed as X 2, Y 1 (from (2, 1) to (3, 1)) and a circle of the typed
// diameter 3 about a clicked centre, seen face on. "CGM" chosen in the list of formats and a path typed:
// the binary metafile on disk holds one CIRCLE and the line's two-point POLYLINE; read as numbers, the
// circle's radius is three times the line's length (within 2 VDC units), the line is level, and its start
// lies where the saved drawing puts it against the circle's centre (within 2 units and the share of the
// line's length truncated to whole units).
#include "Acceptance/Driver/ConeScenario.h"

#include "../Files/CgmElements.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

using namespace Acceptance;

TEST_F(ConeScenario, CgmExportLineAndCircle) {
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

    const std::string cgm = FilesFolder() + "/drawn.cgm";
    ASSERT_TRUE(TransferThroughTable("Export", "CGM", cgm));
    std::vector<CgmElementRead> elements;
    auto ended = [&] {
        std::ifstream in(cgm, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
        elements = CgmElements(bytes);
        return !elements.empty() && elements.back().elementClass == 0 && elements.back().id == 2;
    };
    ASSERT_TRUE(WaitUntil(ended, seconds(20))) << "no finished CGM file at " << cgm;

    std::vector<std::vector<int>> circles, lines;
    for (const CgmElementRead& e : elements) {
        std::vector<int> words;
        for (size_t i = 0; i + 1 < e.parameters.size(); i += 2)
            words.push_back(CgmWordAt(e.parameters, i));
        if (e.elementClass == 4 && e.id == 12)
            circles.push_back(words);
        if (e.elementClass == 4 && e.id == 1)
            lines.push_back(words);
    }
    ASSERT_EQ(circles.size(), 1u) << "the circle seen face on is one CIRCLE";
    ASSERT_EQ(lines.size(), 1u) << "the line is one POLYLINE";
    ASSERT_EQ(lines[0].size(), 4u);
    const std::vector<int>& line = lines[0];
    const std::vector<int>& circle = circles[0];
    const double length = line[2] - line[0];
    EXPECT_EQ(line[1], line[3]) << "the level line is not level";
    EXPECT_NEAR(circle[2], 1.5 * length, 2)
        << "radius " << circle[2] << " against the line's length " << length;
    // VDC units per inch from the line's typed length, which the picture holds to a whole unit: the offsets
    // carry that unit's share of their length besides the 2 units of their own truncation.
    for (int k = 0; k < 2; ++k) {
        const double expected = (centre[k] - (k == 0 ? 2 : 1)) * length;
        EXPECT_NEAR(circle[size_t(k)] - line[size_t(k)], expected, 2 + std::fabs(expected) / length)
            << "axis " << k;
    }
}
