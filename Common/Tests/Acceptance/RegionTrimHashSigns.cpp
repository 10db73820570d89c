// The Trim flyout's region trim on two hash signs of four lines each. A click in the middle square of the
// first replaces its four lines by the square's four sides; a click in the second with Ctrl held adds that
// square's sides and leaves its lines; a click between the two, in no closed area, changes nothing and
// records nothing, so that Edit > Undo then takes the Ctrl copy back. The drawing saved before the undo
// holds 4 sides, 4 lines and 4 sides; saved after it, 4 sides and 4 lines.
#include "Acceptance/Driver/TrimScenario.h"

#include <algorithm>
#include <cmath>

using namespace Acceptance;

namespace {

// The curves as segments between their first and last points, unshifted, with their lengths.
struct Piece {
    double x0, y0, x1, y1, length;
};

// How many pieces run between the two points, either way round.
int Between(const std::vector<Piece>& pieces, double x0, double y0, double x1, double y1) {
    int n = 0;
    for (const Piece& p : pieces) {
        const bool same = std::hypot(p.x0 - x0, p.y0 - y0) < 1e-6 && std::hypot(p.x1 - x1, p.y1 - y1) < 1e-6;
        const bool back = std::hypot(p.x0 - x1, p.y0 - y1) < 1e-6 && std::hypot(p.x1 - x0, p.y1 - y0) < 1e-6;
        n += same || back ? 1 : 0;
    }
    return n;
}

// The four sides of the square from (x, 8) to (x + 4, 12) each once.
void ExpectSquare(const std::vector<Piece>& pieces, double x) {
    EXPECT_EQ(Between(pieces, x, 8, x + 4, 8), 1) << "bottom side at x = " << x;
    EXPECT_EQ(Between(pieces, x + 4, 8, x + 4, 12), 1) << "right side";
    EXPECT_EQ(Between(pieces, x, 12, x + 4, 12), 1) << "top side";
    EXPECT_EQ(Between(pieces, x, 8, x, 12), 1) << "left side";
}

class RegionScenario : public TrimScenario {
protected:
    static std::vector<Piece> Pieces(const std::vector<Curve>& curves) {
        std::vector<Piece> out;
        for (const Curve& c : curves) {
            const auto& a = c.points.front();
            const auto& b = c.points.back();
            out.push_back({a[0] - kShift, a[1] - kShift, b[0] - kShift, b[1] - kShift,
                           std::hypot(b[0] - a[0], b[1] - a[1])});
        }
        return out;
    }
};

} // namespace

TEST_F(RegionScenario, RegionTrimHashSigns) {
    QImage shown;
    ASSERT_TRUE(OpenTrimDrawing("TrimRegion.mvu", &shown));
    // The hash signs span x 5 to 15 and 17 to 27, y 5 to 15; their squares (8, 8) to (12, 12) and (20, 8)
    // to (24, 12).
    TakeScale(shown, 22, 5, 5);
    const QRgb paper = CommonColour(shown, Window());
    const QRect stub = Box(5.5, 7.8, 7.5, 8.2);

    ASSERT_TRUE(PickFlyoutCell(TrimCellIcons(), 6, 7));
    ASSERT_TRUE(WaitForPrompt("area bounded by curves"));
    ClickAt(10, 10);
    EXPECT_TRUE(WaitForScreen(
        "the first square", [&](const QImage& s) { return CountOtherThan(s, stub, paper) == 0; },
        seconds(20)))
        << "the lines outside the square stayed";

    const QPoint second = At(22, 10);
    desktop.Glide(second.x(), second.y());
    desktop.KeyDown("Control_L");
    desktop.Click(second.x(), second.y());
    // Ctrl stays down until the copied sides show, selected (red), over the second square's lines.
    EXPECT_TRUE(WaitForScreen(
        "the second square copied",
        [&](const QImage& s) { return CountColour(s, Box(20.5, 7.8, 23.5, 8.2), kRed) > 20; }, seconds(20)))
        << "no copy of the second square's sides";
    desktop.KeyUp("Control_L");
    ClickAt(16, 13.5);
    // The program has taken every click once the Select tool's prompt shows.
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    ASSERT_TRUE(WaitForPrompt("Select"));

    const std::string before = FilesFolder() + "/regions.mvu";
    ASSERT_TRUE(SaveAs(before));
    std::vector<Curve> curves;
    ASSERT_TRUE(ReadCurves(before, &curves));
    std::vector<Piece> pieces = Pieces(curves);
    ASSERT_EQ(pieces.size(), 12u) << "4 sides, 4 lines and 4 sides";
    ExpectSquare(pieces, 8);
    ExpectSquare(pieces, 20);
    EXPECT_EQ(Between(pieces, 17, 8, 27, 8), 1) << "the second hash sign keeps its lines";
    EXPECT_EQ(Between(pieces, 20, 5, 20, 15), 1);

    // The click in no closed area recorded nothing: one undo step takes the Ctrl copy back.
    ASSERT_TRUE(ChooseMenuItem("Edit", "Undo Trim Region"));
    const std::string after = FilesFolder() + "/regions-undone.mvu";
    ASSERT_TRUE(SaveAs(after));
    ASSERT_TRUE(ReadCurves(after, &curves));
    pieces = Pieces(curves);
    ASSERT_EQ(pieces.size(), 8u);
    ExpectSquare(pieces, 8);
    EXPECT_EQ(Between(pieces, 20, 8, 24, 8), 0) << "the copied side is gone";
    EXPECT_EQ(Between(pieces, 17, 12, 27, 12), 1);
}
