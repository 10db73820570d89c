// On the drawing of a red 2-inch cube (-1 <= x, y <= 1) seen from the top, a bend about an axis clicked at
// x = 0.5 from y = -0.7 to 0.7, then a tap of Ctrl alone while the bend tool asks for the next body: the
// bend's axis line is turned end for end (saved, its two points swapped, within 1e-6), and the bend
// follows it, bending the other side of the cube (its centre of mass moves more than 0.1). One Edit > Undo
// gives back both: the line's points as clicked and the bend's centre of mass as first made (1e-6). The
// bend bent again about the same two points makes a second bend on the same line; one Undo takes only that
// one away, leaving the first bend saved as it was.
#include "Acceptance/Driver/BooleanScenario.h"

#include <array>
#include <cmath>

using namespace Acceptance;

namespace {

using BendPoint = std::array<double, 3>;

double BendDistance(const double a[3], const double b[3]) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                     (a[2] - b[2]) * (a[2] - b[2]));
}

double BendPointDistance(const BendPoint& a, const BendPoint& b) {
    return BendDistance(a.data(), b.data());
}

} // namespace

TEST_F(BooleanScenario, BendReversedByCtrl) {
    QRect box;
    ASSERT_TRUE(OpenRedDrawing("RedCube.mvu", 1.0, &box));
    ASSERT_TRUE(PickFeatureTool(FeatureCell(5), "solid or surface to bend"));
    ClickAt(OnScreen(box, -1, -1, 1, 1, -0.5, 0.3));
    ASSERT_TRUE(WaitForPrompt("bend axis"));
    ClickAt(OnScreen(box, -1, -1, 1, 1, 0.5, -0.7));
    ClickAt(OnScreen(box, -1, -1, 1, 1, 0.5, 0.7));

    // The bend saved with its axis line: the bend's centre of mass and the line's two points.
    int saved = 0;
    auto readBend = [&](SolidVolume* bend, std::vector<BendPoint>* line) {
        const std::string path = FilesFolder() + "/bend-" + std::to_string(++saved) + ".mvu";
        std::vector<SolidVolume> solids;
        std::vector<Curve> curves;
        if (!SaveAs(path) || !ReadSolidVolumes(path, &solids) || !ReadCurves(path, &curves))
            return false;
        int bends = 0, lines = 0;
        for (const SolidVolume& s : solids)
            if (s.subtype == 50) {
                *bend = s;
                ++bends;
            }
        for (const Curve& c : curves)
            if (c.kind == 9) {
                *line = c.vertices.size() >= 2 ? c.vertices : c.points;
                ++lines;
            }
        return bends == 1 && lines == 1 && line->size() >= 2 && bend->volume > 0;
    };
    SolidVolume made{}, reversed{}, undone{};
    std::vector<BendPoint> clicked, turned, back;
    ASSERT_TRUE(WaitUntil([&] { return readBend(&made, &clicked); }, seconds(20))) << "no bend with one line";
    const BendPoint first = clicked.front(), last = clicked.back();

    ASSERT_TRUE(WaitForPrompt("to reverse"));
    const QPoint aside(Area().center().x(), Area().bottom() - 40);
    desktop.Glide(aside.x(), aside.y());
    desktop.KeyDown("Control_L");
    desktop.KeyUp("Control_L");
    EXPECT_TRUE(WaitUntil(
        [&] {
            return readBend(&reversed, &turned) && BendDistance(reversed.centroid, made.centroid) > 0.1 &&
                   BendPointDistance(turned.front(), last) < 1e-6 &&
                   BendPointDistance(turned.back(), first) < 1e-6;
        },
        seconds(20)))
        << "the bend's centre of mass moved " << BendDistance(reversed.centroid, made.centroid);

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitUntil(
        [&] {
            return readBend(&undone, &back) && BendDistance(undone.centroid, made.centroid) < 1e-6 &&
                   BendPointDistance(back.front(), first) < 1e-6 &&
                   BendPointDistance(back.back(), last) < 1e-6;
        },
        seconds(20)))
        << "after Undo the bend's centre of mass is " << BendDistance(undone.centroid, made.centroid)
        << " from where it was made";

    // A bend of the bend about the same points, then one Undo.
    ASSERT_TRUE(WaitForPrompt("solid or surface to bend"));
    ClickAt(OnScreen(box, -1, -1, 1, 1, -0.5, 0.3));
    ASSERT_TRUE(WaitForPrompt("bend axis"));
    ClickAt(OnScreen(box, -1, -1, 1, 1, 0.5, -0.7));
    ClickAt(OnScreen(box, -1, -1, 1, 1, 0.5, 0.7));
    std::vector<SolidVolume> solids;
    ASSERT_TRUE(WaitUntil(
        [&] {
            solids = SaveAndRead("twice");
            return CountSubtype(solids, 50) == 2;
        },
        seconds(20)))
        << CountSubtype(solids, 50) << " bends";
    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    SolidVolume left{};
    EXPECT_TRUE(WaitUntil(
        [&] {
            solids = SaveAndRead("once");
            if (CountSubtype(solids, 50) != 1)
                return false;
            for (const SolidVolume& s : solids)
                if (s.subtype == 50)
                    left = s;
            return BendDistance(left.centroid, made.centroid) < 1e-6;
        },
        seconds(20)))
        << CountSubtype(solids, 50) << " bends after one Undo";
}
