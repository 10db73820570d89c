// The pack's mean geometric chord tool (its cell on the palette of Window > View Palette) on a wing drawn
// with the line tool: a root chord and, four units of 40 pixels further down, a tip chord half as long,
// both from the same column. Their two picks build the mean geometric chord: the saved drawing holds the
// line from A0 + e (B0 - A0) to A1 + e (B1 - A1) with e = (1 + 2 t) / (3 (1 + t)) (t the taper read back
// from the saved chords; 1e-6), its length (2/3) c_r (1 + t + t^2) / (1 + t), and one group with the 20
// band polygons and the label. The cranked sub-tool, given a crank drawn on the straight edges half way
// out, builds the same chord again (1e-6).
#include "SailvaneScenario.h"

#include <cmath>

using namespace Acceptance;

namespace {

struct ChordPoints {
    double le[3], te[3];
};

ChordPoints ChordFromCurve(const std::vector<std::array<double, 3>>& vertices) {
    ChordPoints c{};
    for (int k = 0; k < 3; ++k) {
        c.le[k] = vertices[0][size_t(k)];
        c.te[k] = vertices[1][size_t(k)];
    }
    return c;
}

} // namespace

class MeanChordScenario : public SailvaneScenario {
protected:
    // Clicks the lines in turn, each once the tool asks for them.
    bool PickLines(const std::vector<QPoint>& at, const std::string& prompt) {
        for (const QPoint& p : at) {
            if (!WaitForPrompt(prompt))
                return false;
            desktop.Glide(p.x(), p.y());
            desktop.Click(p.x(), p.y());
        }
        return true;
    }
};

TEST_F(MeanChordScenario, MeanChordOfPickedLines) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    const QRect area = Area();
    const int left = area.left() + area.width() / 3, top = area.top() + area.height() / 3;
    const int unit = 40;
    const QPoint rootLe(left, top), rootTe(left + 8 * unit, top);
    const QPoint tipLe(left, top + 4 * unit), tipTe(left + 4 * unit, top + 4 * unit);
    ASSERT_TRUE(DrawLine(rootLe, rootTe));
    ASSERT_TRUE(DrawLine(tipLe, tipTe));
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));

    ASSERT_TRUE(ClickPackCell("SAIL_MGC"));
    ASSERT_TRUE(
        PickLines({QPoint(left + 3 * unit, top), QPoint(left + 2 * unit, top + 4 * unit)}, "root and tip"));
    const std::string tapered = FilesFolder() + "/tapered.mvu";
    std::vector<Curve> curves;
    ASSERT_TRUE(WaitForPrompt("root and tip")) << "the tool does not ask for the next wing";
    Keep("the chord built", desktop.Grab());
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    ASSERT_TRUE(SaveAs(tapered));
    ASSERT_TRUE(ReadCurves(tapered, &curves));
    ASSERT_EQ(curves.size(), 3u);
    const ChordPoints root = ChordFromCurve(curves[0].vertices), tip = ChordFromCurve(curves[1].vertices);
    const double cr = std::hypot(root.te[0] - root.le[0], root.te[1] - root.le[1]);
    const double ct = std::hypot(tip.te[0] - tip.le[0], tip.te[1] - tip.le[1]);
    const double t = ct / cr, e = (1 + 2 * t) / (3 * (1 + t));
    ASSERT_EQ(curves[2].vertices.size(), 2u);
    const auto expectChord = [&](const std::vector<std::array<double, 3>>& mgc, const std::string& which) {
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(mgc[0][size_t(k)], root.le[k] + e * (tip.le[k] - root.le[k]), 1e-6) << which;
            EXPECT_NEAR(mgc[1][size_t(k)], root.te[k] + e * (tip.te[k] - root.te[k]), 1e-6) << which;
        }
        EXPECT_NEAR(std::hypot(mgc[1][0] - mgc[0][0], mgc[1][1] - mgc[0][1], mgc[1][2] - mgc[0][2]),
                    2.0 / 3 * cr * (1 + t + t * t) / (1 + t), 1e-6)
            << which;
    };
    expectChord(curves[2].vertices, "tapered");
    std::vector<EntityContents> entities;
    ASSERT_TRUE(ReadDrawingContents(tapered, &entities));
    int polygons = 0, groups = 0, texts = 0;
    for (const EntityContents& entity : entities) {
        polygons += entity.kind == 7;
        groups += entity.kind == 22;
        texts += entity.kind == 5;
    }
    EXPECT_EQ(polygons, 20);
    EXPECT_EQ(groups, 1);
    EXPECT_EQ(texts, 1);

    // The crank half way out, on the straight edges; the cranked sub-tool picks root, crank and tip.
    const QPoint crankLe(left, top + 2 * unit), crankTe(left + 6 * unit, top + 2 * unit);
    ASSERT_TRUE(DrawLine(crankLe, crankTe));
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    ASSERT_TRUE(ClickPackCell("SAIL_MGC"));
    ASSERT_TRUE(WaitForPrompt("root and tip"));
    const std::vector<QPoint> cells = SubToolCells();
    ASSERT_GE(cells.size(), 2u);
    // The cranked wing's cell is the last of the row.
    desktop.Glide(cells.back().x(), cells.back().y());
    desktop.Click(cells.back().x(), cells.back().y());
    ASSERT_TRUE(WaitForPrompt("crank")) << cells.size() << " cells; the second sub-tool did not start";
    ASSERT_TRUE(PickLines({QPoint(left + 3 * unit, top), QPoint(left + 3 * unit, top + 2 * unit),
                           QPoint(left + 2 * unit, top + 4 * unit)},
                          "crank"));
    const std::string cranked = FilesFolder() + "/cranked.mvu";
    ASSERT_TRUE(WaitForPrompt("crank")) << "the tool does not ask for the next wing";
    Keep("the cranked chord built", desktop.Grab());
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    ASSERT_TRUE(SaveAs(cranked));
    ASSERT_TRUE(ReadCurves(cranked, &curves));
    ASSERT_EQ(curves.size(), 5u);
    ASSERT_EQ(curves[4].vertices.size(), 2u);
    expectChord(curves[4].vertices, "cranked");
}
