// Conics pass through the clicks: the four-point conic from the third cell of the Conic flyout asks for
// the end, the apex and the shoulder in turn after its start, and the two-point conic of the first cell
// asks for its end. Each click's position is read off the prompt bar's cursor coordinates before it is
// made; the saved drawing holds the two conics, each starting at its first click and ending at its second,
// and the four-point one passing near its shoulder.
#include "Acceptance/Driver/ConeScenario.h"

#include <cmath>
#include <cstdlib>

using namespace Acceptance;

namespace {

const std::vector<std::string> kConicFlyoutCells = {"CONIC_2_POINTS", "CONIC_3_POINTS", "CONIC_4_POINTS"};

// The number right of the letter's box, read off the cursor readout; NaN when none reads.
double NumberRightOf(const QImage& screen, const QRect& letter) {
    double value = std::nan("");
    if (!letter.isValid() || letter.width() > 20 ||
        !ReadNumber(screen, QRect(letter.right() + 6, letter.top() - 4, 80, letter.height() + 8), &value))
        return std::nan("");
    return value;
}

struct WorldPoint {
    double x = 0, y = 0;
};

double Distance(const WorldPoint& a, const std::array<double, 3>& b) {
    return std::hypot(a.x - b[0], a.y - b[1]);
}

} // namespace

class ConicThroughClicksScenario : public ConeScenario {
protected:
    // Moves the pointer to the pixel, reads the drawing position the prompt bar shows for it (twice alike,
    // so that the readout has caught up) and clicks there.
    bool ClickAndRead(QPoint at, WorldPoint* read) {
        desktop.Glide(at.x(), at.y());
        const QRect band(Area().left() + 500, 15, 800, 80);
        WorldPoint last{std::nan(""), std::nan("")};
        const bool steady = WaitUntil(
            [&] {
                const QImage screen = desktop.Grab();
                // The readout's axis letters are drawn in the axes' colours, X red above Y green.
                const QRect x = BoxOfColour(screen, band, kRed, 80);
                const QRect y = BoxOfColour(screen, QRect(x.left() - 3, x.bottom() + 2, x.width() + 6, 30),
                                            qRgb(0, 160, 0), 80);
                const WorldPoint now{NumberRightOf(screen, x), NumberRightOf(screen, y)};
                const bool same = now.x == last.x && now.y == last.y;
                last = now;
                return same && !std::isnan(now.x) && !std::isnan(now.y);
            },
            seconds(10));
        if (!steady) {
            Note("the cursor readout reads X " + std::to_string(last.x) + ", Y " + std::to_string(last.y));
            return false;
        }
        *read = last;
        // The caller waits for the prompt the click brings.
        desktop.Click(at.x(), at.y());
        return true;
    }
};

TEST_F(ConicThroughClicksScenario, ConicThroughClicks) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    const QRect area = Area();
    const int w = area.width() / 6, h = area.height() / 5;
    const int cx = area.left() + area.width() / 2;
    const int top = area.top() + area.height() * 2 / 5, low = area.top() + area.height() * 4 / 5;

    // Four points: each click brings the prompt for the next one.
    ASSERT_TRUE(PickFlyoutCell(kConicFlyoutCells, 2, 3));
    ASSERT_TRUE(WaitForPrompt("start point"));
    const QPoint clicks[4] = {{cx - w, top}, {cx + w, top}, {cx, top - h}, {cx + w / 8, top - h / 2}};
    const char* const next[4] = {"end point", "apex", "shoulder point", "start point"};
    WorldPoint four[4];
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(ClickAndRead(clicks[i], &four[i])) << "click " << i + 1;
        EXPECT_TRUE(WaitForPrompt(next[i])) << "after click " << i + 1 << " of the four-point conic";
    }

    // Two points, from the first cell.
    ASSERT_TRUE(PickFlyoutCell(kConicFlyoutCells, 0, 3));
    ASSERT_TRUE(WaitForPrompt("start point"));
    WorldPoint two[2];
    ASSERT_TRUE(ClickAndRead({cx - w, low}, &two[0]));
    EXPECT_TRUE(WaitForPrompt("end point"));
    ASSERT_TRUE(ClickAndRead({cx + w, low - h}, &two[1]));
    EXPECT_TRUE(WaitForPrompt("start point"));

    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    const std::string saved = FilesFolder() + "/conics.mvu";
    ASSERT_TRUE(SaveAs(saved));
    std::vector<Curve> curves;
    ASSERT_TRUE(ReadCurves(saved, &curves));
    ASSERT_EQ(curves.size(), 2u) << "not the two conics";
    // The readout shows three decimals.
    constexpr double kRead = 0.0011;
    const auto& p = curves[0].points;
    ASSERT_EQ(p.size(), 11u);
    EXPECT_LT(Distance(four[0], p.front()), kRead)
        << "the four-point conic does not start at its first click";
    EXPECT_LT(Distance(four[1], p.back()), kRead) << "the four-point conic does not end at its second click";
    double nearest = 1e9;
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        // The distance of the shoulder from each chord of the samples.
        const double ax = p[i][0], ay = p[i][1], bx = p[i + 1][0], by = p[i + 1][1];
        const double dx = bx - ax, dy = by - ay;
        const double t =
            std::clamp(((four[3].x - ax) * dx + (four[3].y - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        nearest = std::min(nearest, std::hypot(four[3].x - (ax + t * dx), four[3].y - (ay + t * dy)));
    }
    const double span = std::hypot(four[1].x - four[0].x, four[1].y - four[0].y);
    EXPECT_LT(nearest, span / 50) << "the four-point conic misses its shoulder";
    const auto& q = curves[1].points;
    ASSERT_EQ(q.size(), 11u);
    EXPECT_LT(Distance(two[0], q.front()), kRead) << "the two-point conic does not start at its first click";
    EXPECT_LT(Distance(two[1], q.back()), kRead) << "the two-point conic does not end at its second click";
}
