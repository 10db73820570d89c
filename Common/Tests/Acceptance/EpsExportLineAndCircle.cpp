// File > Export as EPS: a line typed as X 2, Y 1 (from (2, 1) to (3, 1)) and a circle of the typed
// diameter 3 about a clicked centre. "EPS" chosen in the list of formats and a path typed: Debian's
// Ghostscript renders the file (cropped to its bounding box, 72 dots an inch, so one dot a page unit)
// with ink along the line where the drawing puts it: the page is the drawing's box widened by a tenth on
// each side, so the line's place follows from the saved drawing's numbers and the box's size (within 2
// dots); and the window shows the drawing as before the export.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>

using namespace Acceptance;

namespace {

std::string EpsScenarioBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Whether the rendered page has a dark dot within `reach` dots of (x, y).
bool EpsInkNear(const QImage& page, double x, double y, int reach) {
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const int px = int(std::lround(x)) + dx, py = int(std::lround(y)) + dy;
            if (page.valid(px, py) && qGray(page.pixel(px, py)) < 128)
                return true;
        }
    return false;
}

// Whether the bytes are a whole PNG file: its signature first and its closing IEND chunk (no data, and
// the chunk's fixed check sum) last.
bool EpsScenarioWholePng(const std::string& bytes) {
    static const std::string signature("\x89PNG\r\n\x1a\n", 8);
    static const std::string end("\0\0\0\0IEND\xae\x42\x60\x82", 12);
    return bytes.size() >= signature.size() + end.size() &&
           bytes.compare(0, signature.size(), signature) == 0 &&
           bytes.compare(bytes.size() - end.size(), end.size(), end) == 0;
}

} // namespace

TEST_F(ConeScenario, EpsExportLineAndCircle) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    const QRect area = Area();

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

    QImage before;
    ASSERT_TRUE(WaitForScreen(
        "the drawing before the export", [](const QImage&) { return true; }, seconds(5), &before));
    const std::string eps = FilesFolder() + "/drawn.eps";
    ASSERT_TRUE(TransferThroughTable("Export", "EPS", eps));
    std::string text;
    ASSERT_TRUE(WaitUntil(
        [&] {
            text = EpsScenarioBytes(eps);
            return text.find("%%EOF\n") != std::string::npos;
        },
        seconds(20)))
        << "no finished EPS file at " << eps;

    std::smatch box;
    ASSERT_TRUE(std::regex_search(text, box,
                                  std::regex("%%HiResBoundingBox:  ([-0-9.]+) ([-0-9.]+) "
                                             "([-0-9.]+) ([-0-9.]+)\n")));
    const double width = std::stod(box[3]) - std::stod(box[1]);
    const double height = std::stod(box[4]) - std::stod(box[2]);
    ASSERT_GT(width, 50) << "the page is too small to judge";

    const std::string png = FilesFolder() + "/drawn.png";
    ASSERT_EQ(std::system(("gs -q -dNOPAUSE -dBATCH -dSAFER -dEPSCrop -r72 -sDEVICE=pnggray -sOutputFile='" +
                           png + "' '" + eps + "'")
                              .c_str()),
              0)
        << "Ghostscript is part of the set-up";
    // Judged only once the file is whole: an image read before its end holds whatever memory its unwritten
    // rows were given.
    std::string rendered;
    ASSERT_TRUE(WaitUntil(
        [&] {
            rendered = EpsScenarioBytes(png);
            return EpsScenarioWholePng(rendered);
        },
        seconds(20)))
        << "the page Ghostscript rendered is no whole PNG file (" << rendered.size() << " bytes)";
    QImage page;
    ASSERT_TRUE(
        page.loadFromData(reinterpret_cast<const uchar*>(rendered.data()), int(rendered.size()), "PNG"));
    Keep("the page Ghostscript rendered", page.convertToFormat(QImage::Format_RGB32));

    // Page units per inch from the box: the drawing's width and height, each widened by a fifth.
    const double sx = width / (1.2 * (high[0] - low[0]));
    const double sy = height / (1.2 * (high[1] - low[1]));
    auto pageX = [&](double x) { return (x - low[0] + 0.1 * (high[0] - low[0])) * sx; };
    auto pageRow = [&](double y) { return page.height() - (y - low[1] + 0.1 * (high[1] - low[1])) * sy; };
    int inked = 0;
    for (int i = 0; i <= 10; ++i) {
        const double x = 2 + i / 10.0;
        if (EpsInkNear(page, pageX(x), pageRow(1), 2))
            ++inked;
        else
            ADD_FAILURE() << "no ink at the line's point x = " << x << " (dot " << pageX(x) << ", "
                          << pageRow(1) << ")";
    }
    EXPECT_EQ(inked, 11);
    // Just beside the line, above and below, the page is blank (the circle keeps clear of the line's middle
    // or the test says where).
    const double gap = 0.25 * sy;
    EXPECT_FALSE(EpsInkNear(page, pageX(2.5), pageRow(1) - gap, 0) &&
                 EpsInkNear(page, pageX(2.5), pageRow(1) + gap, 0))
        << "ink all round the line's middle: the page is not the drawing";

    int changed = 0;
    EXPECT_TRUE(WaitForScreen(
        "the window after the export",
        [&](const QImage& s) {
            return (changed = CountChanged(before, s, area)) < area.width() * area.height() / 500;
        },
        seconds(20)))
        << changed << " pixels of the window differ from before the export";
}
