// A drawing of a full circle crossed by two lines: the lines are selected as boundaries with a fence
// that crosses them, and the Trim flyout's boundary trim is picked. A click on the circle between the
// crossings removes that arc, in one undo group that Edit > Undo ("Undo Trim") takes back; a click beside
// the crossings removes the arc there instead. A fence dragged with Shift held adds the arc to the
// boundaries, and a click on a boundary above it removes the boundary's end; the rest stays selected. Saved,
// the program started again with the file and saved again, the drawing holds the circle's remaining arc and
// the shortened boundary.
#include "Acceptance/Driver/TrimScenario.h"

#include <cmath>

using namespace Acceptance;

TEST_F(TrimScenario, TrimCircleBetweenLines) {
    QImage shown;
    ASSERT_TRUE(OpenTrimDrawing("TrimCircle.mvu", &shown));
    // The circle (blue) spans x 5 to 15; the boundaries (green) are x = 7 and x = 13, from y 2 to 18.
    TakeScale(shown, 10, 5, 5);
    Note("scale " + std::to_string(pixelsPerUnit) + " pixels a unit");
    const QRect topArc = Box(8.5, 14.2, 11.5, 15.5);
    const QRect rightArc = Box(14.2, 8.5, 15.5, 11.5);
    const QRect leftArc = Box(4.5, 8.5, 5.8, 11.5);
    const QRect lineTop = Box(12.5, 15.5, 13.5, 17.5);
    const QRect lineMiddle = Box(12.5, 7, 13.5, 13);
    ASSERT_GT(CountColour(shown, topArc, kBlue), 10);
    ASSERT_GT(CountColour(shown, lineTop, kGreen), 10);

    // A fence dragged leftwards above the circle crosses both lines: they show selected (red).
    Drag(At(14, 17), At(6, 16.5));
    ASSERT_TRUE(WaitForScreen(
        "boundaries selected",
        [&](const QImage& s) {
            return CountColour(s, lineTop, kGreen) == 0 && CountColour(s, lineTop, kRed) > 10 &&
                   CountColour(s, Box(6.5, 15.5, 7.5, 17.5), kRed) > 10 && CountColour(s, topArc, kBlue) > 10;
        },
        seconds(10)))
        << "the fence did not select the two lines alone";

    ASSERT_TRUE(PickFromFlyout(TrimCellIcons(), "TRIM_SIMPLE"));
    ASSERT_TRUE(WaitForPrompt("part of a curve"));
    ClickAt(10, 15);
    EXPECT_TRUE(WaitForScreen(
        "the top arc removed",
        [&](const QImage& s) {
            return CountColour(s, topArc, kBlue) == 0 && CountColour(s, rightArc, kBlue) > 10 &&
                   CountColour(s, leftArc, kBlue) > 10;
        },
        seconds(10)))
        << "a click between the crossings did not remove the arc between them alone";

    // One undo step named after the trim brings the whole circle back.
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    ASSERT_TRUE(ChooseMenuItem("Edit", "Undo Trim"));
    EXPECT_TRUE(WaitForScreen(
        "the circle back", [&](const QImage& s) { return CountColour(s, topArc, kBlue) > 10; }, seconds(10)))
        << "Edit > Undo did not bring the arc back";

    // The boundaries are still selected: the trim picks the arc beside the right crossings.
    ASSERT_TRUE(WaitForScreen(
        "still selected", [&](const QImage& s) { return CountColour(s, lineTop, kRed) > 10; }, seconds(5)));
    ASSERT_TRUE(PickFromFlyout(TrimCellIcons(), "TRIM_SIMPLE"));
    ASSERT_TRUE(WaitForPrompt("part of a curve"));
    ClickAt(15, 10);
    EXPECT_TRUE(WaitForScreen(
        "the right arc removed",
        [&](const QImage& s) {
            return CountColour(s, rightArc, kBlue) == 0 && CountColour(s, topArc, kBlue) > 10 &&
                   CountColour(s, leftArc, kBlue) > 10;
        },
        seconds(10)))
        << "a click beside the crossings did not remove the arc there";

    // With Shift held, a fence crossing the circle's arc adds it to the boundaries; then the right
    // boundary loses its end above the arc, and the rest of it stays selected.
    Drag(At(5.5, 10.5), At(4.5, 9.5), Shift);
    ASSERT_TRUE(WaitForScreen(
        "the arc added", [&](const QImage& s) { return CountColour(s, leftArc, kRed) > 10; }, seconds(10)))
        << "the Shift fence did not add the arc to the boundaries";
    ClickAt(13, 16.5);
    EXPECT_TRUE(WaitForScreen(
        "the boundary's end removed",
        [&](const QImage& s) {
            return CountColour(s, lineTop, kRed) == 0 && CountColour(s, lineTop, kGreen) == 0 &&
                   CountColour(s, lineMiddle, kRed) > 10;
        },
        seconds(10)))
        << "the boundary's end did not go, or the rest of it is no longer selected";

    std::vector<Curve> curves;
    ASSERT_TRUE(SaveRestartAndRead("trimmed.mvu", "trimmed-again.mvu", &curves));
    const std::vector<Curve> arcs = OfColour(curves, 0, 0, 255);
    ASSERT_EQ(arcs.size(), 1u) << "one piece of the circle";
    ASSERT_EQ(arcs[0].points.size(), 11u);
    double lowest = 1e9, highest = -1e9;
    for (const auto& p : arcs[0].points) {
        EXPECT_NEAR(std::hypot(p[0] - 10, p[1] - 10), 5, 1e-6);
        EXPECT_LE(p[0], 13 + 1e-6) << "a point of the arc right of the crossings stayed";
    }
    // The arc runs from crossing to crossing round the left: from (13, 14) to (13, 6), either way round.
    const auto& first = arcs[0].points.front();
    const auto& last = arcs[0].points.back();
    EXPECT_NEAR(std::min(first[1], last[1]), 6, 1e-6);
    EXPECT_NEAR(std::max(first[1], last[1]), 14, 1e-6);
    EXPECT_NEAR(first[0], 13, 1e-6);
    EXPECT_NEAR(last[0], 13, 1e-6);
    const std::vector<Curve> lines = OfColour(curves, 0, 160, 0);
    ASSERT_EQ(lines.size(), 2u) << "both boundaries";
    const Curve& right = lines[0].points[0][0] > 10 ? lines[0] : lines[1];
    for (const auto& p : right.points) {
        lowest = std::min(lowest, p[1]);
        highest = std::max(highest, p[1]);
        EXPECT_NEAR(p[0], 13, 1e-9);
    }
    EXPECT_NEAR(lowest, 2, 1e-6);
    EXPECT_NEAR(highest, 14, 1e-6) << "the right boundary ends where it meets the circle's arc";
}
