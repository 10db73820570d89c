// Extend through the boundary trim with Ctrl held: two short lines lie between two selected boundaries, a
// long one on the left and a short one on the right that only the upper line's row reaches. With Ctrl
// down the prompt asks for the part to keep; a click on the upper line stretches it to both boundaries, a
// click on the lower one stretches it to the left boundary and keeps its right end where it was. Saved,
// the drawing holds the two lines with those ends.
#include "Acceptance/Driver/TrimScenario.h"

using namespace Acceptance;

TEST_F(TrimScenario, TrimExtendWithCtrl) {
    QImage shown;
    ASSERT_TRUE(OpenTrimDrawing("TrimExtend.mvu", &shown));
    // The blue lines span x 8 to 12 at y 8 and y 12; the boundaries are x = 4 (y 6 to 14) and x = 16 (y 10
    // to 14).
    TakeScale(shown, 4, 8, 8);
    Drag(At(17, 13.5), At(3, 12.8));
    ASSERT_TRUE(WaitForScreen(
        "boundaries selected",
        [&](const QImage& s) {
            return CountColour(s, Box(3.5, 6.5, 4.5, 12), kRed) > 10 &&
                   CountColour(s, Box(15.5, 10.5, 16.5, 13.5), kRed) > 10 &&
                   CountColour(s, Box(8.5, 11.5, 11.5, 12.5), kBlue) > 10;
        },
        seconds(10)))
        << "the fence did not select the two boundaries alone";
    ASSERT_TRUE(PickFromFlyout(TrimCellIcons(), "TRIM_SIMPLE"));
    ASSERT_TRUE(WaitForPrompt("part of a curve to remove"));

    const QPoint upper = At(10, 12);
    desktop.Glide(upper.x(), upper.y());
    desktop.KeyDown("Control_L");
    EXPECT_TRUE(WaitForPrompt("part of the curve to keep")) << "Ctrl did not switch to extend";
    desktop.Click(upper.x(), upper.y());
    EXPECT_TRUE(WaitForScreen(
        "the upper line stretched",
        [&](const QImage& s) {
            return CountColour(s, Box(4.5, 11.5, 7.5, 12.5), kBlue) > 20 &&
                   CountColour(s, Box(12.5, 11.5, 15.5, 12.5), kBlue) > 20;
        },
        seconds(10)))
        << "the upper line did not reach both boundaries";
    ClickAt(10, 8);
    EXPECT_TRUE(WaitForScreen(
        "the lower line stretched to the left",
        [&](const QImage& s) { return CountColour(s, Box(4.5, 7.5, 7.5, 8.5), kBlue) > 20; }, seconds(10)))
        << "the lower line did not reach the left boundary";
    desktop.KeyUp("Control_L");
    EXPECT_TRUE(WaitForPrompt("part of a curve to remove")) << "releasing Ctrl did not switch back to trim";
    EXPECT_EQ(CountColour(desktop.Grab(), Box(12.5, 7.5, 16, 8.5), kBlue), 0)
        << "the lower line went past its right end";

    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    const std::string saved = FilesFolder() + "/extended.mvu";
    ASSERT_TRUE(SaveAs(saved));
    std::vector<Curve> curves;
    ASSERT_TRUE(ReadCurves(saved, &curves));
    std::vector<Curve> lines = OfColour(curves, 0, 0, 255);
    ASSERT_EQ(lines.size(), 2u);
    for (const Curve& line : lines) {
        const double y = line.points.front()[1];
        const double from = std::min(line.points.front()[0], line.points.back()[0]);
        const double to = std::max(line.points.front()[0], line.points.back()[0]);
        EXPECT_NEAR(line.points.back()[1], y, 1e-9);
        if (std::abs(y - 12) < 1e-6) {
            EXPECT_NEAR(from, 4, 1e-6);
            EXPECT_NEAR(to, 16, 1e-6);
        } else {
            EXPECT_NEAR(y, 8, 1e-6);
            EXPECT_NEAR(from, 4, 1e-6);
            EXPECT_NEAR(to, 12, 1e-6) << "the right end, with no boundary beyond it, stays";
        }
    }
}
