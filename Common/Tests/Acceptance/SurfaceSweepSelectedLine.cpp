// The blue line 10 long of a drawing clicked first, the Surface flyout's vector-sweep cell then asks at
// once for the sweep's two points: clicks at the ends of the magenta line 3 long up the y axis sweep the
// blue line into a flat strip 10 by 3 that shows over the window's background. Saved, it is a vector sweep
// (subtype 28) of area 30 (within 1e-3). A distance of 5 typed into the prompt bar keeps the direction and
// makes the strip 10 by 5: area 50.
#include "Acceptance/Driver/TrimScenario.h"

#include <cmath>

using namespace Acceptance;

TEST_F(TrimScenario, SurfaceSweepSelectedLine) {
    const auto sweepAreas = [](const std::vector<EntityContents>& contents) {
        std::vector<double> areas;
        for (const EntityContents& e : contents)
            if (e.kind == 15 && e.subtype == 28)
                areas.push_back(e.area);
        return areas;
    };
    QImage shown;
    ASSERT_TRUE(OpenTrimDrawing("SurfaceSweepLines.mvu", &shown));
    TakeScale(shown, 10, 0, 0);
    const QRect strip = Box(2, 0.5, 8, 2.5);
    const QRgb background = shown.pixel(At(5, 1.5));
    ASSERT_GT(CountColour(shown, strip, background, 8), strip.width() * strip.height() * 9 / 10);

    // The line selected before the tool starts: it turns the selection's red.
    ClickAt(5, 0);
    int red = 0;
    ASSERT_TRUE(WaitForScreen(
        "the line selected",
        [&](const QImage& s) {
            red = CountColour(s, Box(1, -0.2, 9, 0.2), kRed, 40);
            return red > 100;
        },
        seconds(10)))
        << red << " red pixels along the line";
    ASSERT_TRUE(PickFlyoutCell({"PLANESURF", "SURFACE_REVOLVE_2PTS", "SURFACE_SWEEP_2PTS"}, 5, 9));
    ASSERT_TRUE(WaitForPrompt("two points for the sweep vector"))
        << "the sweep did not take the selected line at once";
    // The magenta line's ends, approached from a little away so that the points snap onto them.
    for (double y : {0.0, 3.0}) {
        const QPoint end = At(0, y);
        desktop.Glide(end.x() - 12, end.y() + 12);
        desktop.Glide(end.x() - 2, end.y() + 1);
        desktop.Click(end.x() - 2, end.y() + 1);
    }
    int covered = 0;
    EXPECT_TRUE(WaitForScreen(
        "the strip shown",
        [&](const QImage& s) {
            covered = CountOtherThan(s, strip, background, 8);
            return covered > strip.width() * strip.height() / 2;
        },
        seconds(20)))
        << covered << " of " << strip.width() * strip.height() << " pixels of the strip covered";

    std::vector<EntityContents> contents;
    std::vector<double> areas;
    const std::string made = FilesFolder() + "/sweep.mvu";
    ASSERT_TRUE(SaveAs(made) && ReadDrawingContents(made, &contents));
    areas = sweepAreas(contents);
    ASSERT_EQ(areas.size(), 1u) << "one vector sweep";
    EXPECT_NEAR(areas[0], 30, 1e-3);

    ASSERT_TRUE(TypeIntoField("Distance:", "5"));
    const std::string longer = FilesFolder() + "/sweep-longer.mvu";
    EXPECT_TRUE(WaitUntil(
        [&] {
            return SaveAs(longer) && ReadDrawingContents(longer, &contents) &&
                   (areas = sweepAreas(contents)).size() == 1 && std::fabs(areas[0] - 50) < 1e-3;
        },
        seconds(20)))
        << "after a distance of 5 the sweep's area is " << (areas.empty() ? -1 : areas[0]);
}
