// The Surface flyout's revolve cell on a drawing of three blue lines 2 long beside the magenta y axis, at
// x = 1, 2 and 3: a rectangle dragged round the lines picks all three, two clicks at the ends of the axis
// give its points, and three surfaces show shaded over the window's background. Saved, they are revolve
// surfaces (subtype 12) of areas 4 pi, 8 pi and 12 pi (2 pi r times 2, within 0.1 %). An angle of 180
// typed into the prompt bar halves all three; one Edit > Undo, named after the change, makes all three
// whole again. The drawing saved then, opened in the program started afresh, keeps the three areas.
#include "Acceptance/Driver/TrimScenario.h"

#include <algorithm>
#include <cmath>

using namespace Acceptance;

namespace {

// The three areas, each 2 pi r 2 for r = 1, 2, 3 turned by the fraction of a whole turn.
bool RevolveAreasAre(const std::vector<double>& areas, double turn) {
    if (areas.size() != 3)
        return false;
    for (int i = 0; i < 3; ++i) {
        const double expected = 4 * M_PI * (i + 1) * turn;
        if (std::fabs(areas[i] - expected) > 1e-3 * expected)
            return false;
    }
    return true;
}

std::string RevolveAreasText(const std::vector<double>& areas) {
    std::string text;
    for (double a : areas)
        text += std::to_string(a) + " ";
    return text.empty() ? "none" : text;
}

} // namespace

TEST_F(TrimScenario, SurfaceRevolveThreeLines) {
    // The saved revolve surfaces' areas, smallest first.
    const auto revolveAreasOf = [](const std::vector<EntityContents>& contents) {
        std::vector<double> areas;
        for (const EntityContents& e : contents)
            if (e.kind == 15 && e.subtype == 12)
                areas.push_back(e.area);
        std::sort(areas.begin(), areas.end());
        return areas;
    };
    QImage shown;
    ASSERT_TRUE(OpenTrimDrawing("SurfaceRevolveLines.mvu", &shown));
    // The blue lines span x 1 to 3 and y 0 to 2.
    TakeScale(shown, 2, 1, 0);
    // Inside the smallest surface's outline, clear of every line: background until the surfaces show.
    const QRect inside = Box(-0.7, 0.3, 0.7, 1.7);
    const QRgb background = shown.pixel(At(0.5, 1));
    ASSERT_GT(CountColour(shown, inside, background, 8), inside.width() * inside.height() * 9 / 10);

    ASSERT_TRUE(
        PickFromFlyout({"PLANESURF", "SURFACE_REVOLVE_2PTS", "SURFACE_REVOLVE_CURVE", "SURFACE_RAIL_REVOLVE"},
                       "SURFACE_REVOLVE_2PTS"));
    ASSERT_TRUE(WaitForPrompt("curves to revolve")) << "the revolve cell did not ask for curves";
    // A rectangle dragged rightwards takes what lies wholly inside it: the three lines, not the axis.
    const QPoint from = At(0.5, 2.5), to = At(3.5, -0.5);
    desktop.Glide(from.x(), from.y());
    desktop.Press();
    desktop.Glide(to.x(), to.y(), 20);
    desktop.Release();
    ASSERT_TRUE(WaitForPrompt("two points on the axis")) << "the three lines were not taken";
    // The axis's ends, approached from a little away so that the points snap onto them.
    for (double y : {0.0, 5.0}) {
        const QPoint end = At(0, y);
        desktop.Glide(end.x() + 12, end.y() + 12);
        desktop.Glide(end.x() + 2, end.y() + 1);
        desktop.Click(end.x() + 2, end.y() + 1);
    }
    int covered = 0;
    EXPECT_TRUE(WaitForScreen(
        "three surfaces shaded",
        [&](const QImage& s) {
            covered = CountOtherThan(s, inside, background, 8);
            return covered > inside.width() * inside.height() / 2;
        },
        seconds(20)))
        << covered << " of " << inside.width() * inside.height() << " pixels inside the smallest one covered";

    std::vector<EntityContents> contents;
    const std::string made = FilesFolder() + "/revolved.mvu";
    ASSERT_TRUE(SaveAs(made) && ReadDrawingContents(made, &contents));
    std::vector<double> areas = revolveAreasOf(contents);
    EXPECT_TRUE(RevolveAreasAre(areas, 1)) << "areas " << RevolveAreasText(areas);

    // Half a turn typed changes the three surfaces made.
    ASSERT_TRUE(TypeIntoField("Angle:", "180"));
    const std::string halved = FilesFolder() + "/revolved-half.mvu";
    EXPECT_TRUE(WaitUntil(
        [&] {
            return SaveAs(halved) && ReadDrawingContents(halved, &contents) &&
                   RevolveAreasAre(areas = revolveAreasOf(contents), 0.5);
        },
        seconds(20)))
        << "after 180 typed the areas are " << RevolveAreasText(areas);

    // One undo, the change's, makes all three whole again.
    ASSERT_TRUE(ChooseMenuItem("Edit", "Undo New Angle"));
    const std::string undone = FilesFolder() + "/revolved-undone.mvu";
    EXPECT_TRUE(WaitUntil(
        [&] {
            return SaveAs(undone) && ReadDrawingContents(undone, &contents) &&
                   RevolveAreasAre(areas = revolveAreasOf(contents), 1);
        },
        seconds(20)))
        << "after one undo the areas are " << RevolveAreasText(areas);

    // The program ended and started again with the file: the surfaces are rebuilt with their areas.
    ASSERT_TRUE(ChooseMenuItem("File", "Exit"));
    ASSERT_TRUE(WaitForExit(Program(), seconds(15), nullptr));
    ASSERT_TRUE(StartAndWait({undone}));
    ASSERT_TRUE(FindDrawingArea());
    const std::string again = FilesFolder() + "/revolved-again.mvu";
    EXPECT_TRUE(WaitUntil(
        [&] {
            return SaveAs(again) && ReadDrawingContents(again, &contents) &&
                   RevolveAreasAre(areas = revolveAreasOf(contents), 1);
        },
        seconds(30)))
        << "reopened, the areas are " << RevolveAreasText(areas);
}
