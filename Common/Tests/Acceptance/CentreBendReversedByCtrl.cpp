// On the drawing of a red 2-inch cube seen from the top, the bend tool's second sub-tool (the centre bend),
// a click on the cube and two clicks for an axis across it at x = 0.5 bend it about its centre: saved, a
// centre bend of angle 90. A tap of Ctrl alone reverses it: saved, the bend's angle reads -90 (the centre
// bend turns its angle as well as its axis line) and its centre of mass has moved; one Edit > Undo gives
// back the angle of 90 and the centre of mass as first made (within 1e-6).
#include "Acceptance/Driver/BooleanScenario.h"

#include <cmath>

using namespace Acceptance;

TEST_F(BooleanScenario, CentreBendReversedByCtrl) {
    QRect box;
    ASSERT_TRUE(OpenRedDrawing("RedCube.mvu", 1.0, &box));
    ASSERT_TRUE(PickFeatureTool(FeatureCell(5), "solid or surface to bend"));
    const std::vector<QPoint> cells = SubToolCells();
    ASSERT_EQ(cells.size(), 3u) << "the bend's three sub-tools";
    desktop.Click(cells[1].x(), cells[1].y());
    ASSERT_TRUE(WaitForPrompt("about its centre"));
    ClickAt(OnScreen(box, -1, -1, 1, 1, -0.5, 0.3));
    ASSERT_TRUE(WaitForPrompt("centre bend axis"));
    ClickAt(OnScreen(box, -1, -1, 1, 1, 0.5, -0.7));
    ClickAt(OnScreen(box, -1, -1, 1, 1, 0.5, 0.7));

    auto apart = [](const SolidVolume& a, const SolidVolume& b) {
        return std::sqrt((a.centroid[0] - b.centroid[0]) * (a.centroid[0] - b.centroid[0]) +
                         (a.centroid[1] - b.centroid[1]) * (a.centroid[1] - b.centroid[1]) +
                         (a.centroid[2] - b.centroid[2]) * (a.centroid[2] - b.centroid[2]));
    };
    SolidVolume made{}, reversed{}, undone{};
    ASSERT_TRUE(WaitForSavedSolid(
        "centre", 50, [](const SolidVolume& s) { return s.volume > 0 && s.optionWords[0] == 1; }, &made))
        << "no centre bend of the cube";
    EXPECT_EQ(made.values[1], 90);

    ASSERT_TRUE(WaitForPrompt("to reverse"));
    const QPoint aside(Area().center().x(), Area().bottom() - 40);
    desktop.Glide(aside.x(), aside.y());
    desktop.KeyDown("Control_L");
    desktop.KeyUp("Control_L");
    EXPECT_TRUE(WaitForSavedSolid(
        "reversed", 50, [](const SolidVolume& s) { return s.values[1] == -90; }, &reversed))
        << "the centre bend's angle did not turn";
    EXPECT_GT(apart(reversed, made), 0.1) << "the reversed bend did not move";

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitForSavedSolid(
        "undone", 50, [&](const SolidVolume& s) { return s.values[1] == 90 && apart(s, made) < 1e-6; },
        &undone))
        << "Undo left the angle " << undone.values[1];
}
