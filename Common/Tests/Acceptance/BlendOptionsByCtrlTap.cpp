// While the fillet tool waits for its edges on the red 2-inch cube, a tap of Ctrl alone opens the
// Advanced Blend Options dialog once. Remote intersections checked there and OK keep that choice: a
// second tap opens the dialog again, where Follow smooth edges unchecked and Cancel change nothing. The
// two edges then clicked give a round, saved with the remote-intersections word set and each edge's item
// still following its smooth chain, of the same volume as without the options. In the chamfer tool a
// Ctrl tap opens the short form, Chamfer Options, with its two boxes and no guide curve.
#include "Acceptance/Driver/BlendScenario.h"

#include <cmath>

using namespace Acceptance;

TEST_F(BlendScenario, BlendOptionsByCtrlTap) {
    const double volume = 8 - 2 * (1 - kPi / 4) * 0.25 * 2;
    const std::string title = "Advanced Blend Options";
    QRect hexagon;
    ASSERT_TRUE(OpenIsometricCube(&hexagon));
    ASSERT_TRUE(PickFeatureTool(Fillet, "Pick the edges or faces to blend"));
    desktop.Glide(Area().center().x(), Area().bottom() - 40);

    TapCtrl();
    TopWindow dialog;
    ASSERT_TRUE(WaitForWindow(title, &dialog)) << "a Ctrl tap opened no Advanced Blend Options";
    EXPECT_EQ(CountWindows(title), 1);
    ASSERT_TRUE(ClickWindowText(dialog, "Remote intersections"));
    // OK is the default button.
    desktop.Key("Return");
    ASSERT_TRUE(WaitForWindowGone(title));

    TapCtrl();
    ASSERT_TRUE(WaitForWindow(title, &dialog)) << "a second Ctrl tap opened no Advanced Blend Options";
    ASSERT_TRUE(ClickWindowText(dialog, "Follow smooth edges"));
    // Cancel, whose word reads poorly, by its place: the right one of the two buttons at the bottom.
    ClickAt(dialog.frame.topLeft() + QPoint(175, 90));
    ASSERT_TRUE(WaitForWindowGone(title));

    ShiftClicks({BackLeftEdge(hexagon), FrontRightEdge(hexagon)});
    SolidVolume round{};
    ASSERT_TRUE(WaitForSavedSolid(
        "rounded", 235, [&](const SolidVolume& s) { return std::fabs(s.volume - volume) < 1e-4; }, &round))
        << "no round of the two edges: " << round.volume;
    EXPECT_EQ(round.optionWords[2], 1) << "Remote intersections, checked with OK, is not in the round";
    ASSERT_EQ(round.items.size(), 2u);
    for (const SolidVolume::Item& item : round.items)
        EXPECT_EQ(item.flag, 1) << "Cancel changed Follow smooth edges";

    ASSERT_TRUE(PickFeatureTool(Chamfer, "Pick the edges to chamfer"));
    desktop.Glide(Area().center().x(), Area().bottom() - 40);
    TapCtrl();
    ASSERT_TRUE(WaitForWindow("Chamfer Options", &dialog))
        << "a Ctrl tap in the chamfer tool opened no options";
    std::vector<TextLine> read;
    EXPECT_TRUE(WaitUntil(
        [&] {
            read = ReadWindowText(dialog);
            return FindText(read, "Follow smooth edges") && FindText(read, "Remote intersections");
        },
        seconds(10)))
        << JoinText(read);
    EXPECT_FALSE(FindText(read, "guide curve")) << "the short form has no guide-curve box";
    ClickAt(dialog.frame.topLeft() + QPoint(175, 90));
    EXPECT_TRUE(WaitForWindowGone("Chamfer Options"));
}
