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
