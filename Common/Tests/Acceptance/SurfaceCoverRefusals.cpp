// The Surface flyout's cover cell on a drawing of a blue square of side 4, two green lines of which one
// lies on the other, and an orange corner of two lines: a rectangle dragged round the square covers it
// with a surface that shows over the window's background; one round the green lines shows a box saying
// they overlap, one round the orange corner a box saying the boundary is not closed (two magenta lines far
// left and right keep them clear of the window's edges). Saved, the drawing
// holds the one cover (subtype 14) of area 16 (within 1e-6) and nothing made of the refused picks.
#include "Acceptance/Driver/TrimScenario.h"

#include <algorithm>
#include <cmath>

using namespace Acceptance;

TEST_F(TrimScenario, SurfaceCoverRefusals) {
    // A rectangle dragged rightwards between the two drawing points takes what lies wholly inside it.
    // The button is let go once the fence shows round the rectangle, as a user lets it go: a loaded
    // program that takes the press only after a quick release sees a click, not a drag.
    const auto dragRound = [&](double x0, double y0, double x1, double y1) {
        const QPoint from = At(x0, y0), to = At(x1, y1);
        desktop.Glide(from.x(), from.y());
        const QRect around = QRect(from, to).normalized().adjusted(-2, -2, 2, 2);
        const QImage before = desktop.Grab(around);
        desktop.Press();
        desktop.Glide(to.x(), to.y(), 20);
        const int halfFence = around.width() + around.height();
        if (!WaitUntil([&] { return CountChanged(before, desktop.Grab(around), around) > halfFence; },
                       seconds(10)))
            Note("no fence showed round the rectangle before the button was let go");
        desktop.Release();
    };
    QImage shown;
    ASSERT_TRUE(OpenTrimDrawing("SurfaceCoverLines.mvu", &shown));
    TakeScale(shown, 4, 0, 0);
    const QRect inside = Box(1, 1, 3, 3);
    const QRgb background = shown.pixel(At(2, 2));
    ASSERT_GT(CountColour(shown, inside, background, 8), inside.width() * inside.height() * 9 / 10);

    // The flyout's icons look much alike: the cover is its fourth of nine cells.
    ASSERT_TRUE(PickFlyoutCell({"PLANESURF", "SURFACE_REVOLVE_2PTS", "COONS"}, 3, 9));
    ASSERT_TRUE(WaitForPrompt("boundary curves")) << "the cover cell did not ask for its boundary";
    dragRound(-0.5, 4.5, 4.5, -0.5);
    int covered = 0;
    EXPECT_TRUE(WaitForScreen(
        "the square covered",
        [&](const QImage& s) {
            covered = CountOtherThan(s, inside, background, 8);
            return covered > inside.width() * inside.height() / 2;
        },
        seconds(20)))
        << covered << " of " << inside.width() * inside.height() << " pixels inside the square covered";
    ASSERT_TRUE(WaitForPrompt("boundary curves"));

    struct Refusal {
        double x0, y0, x1, y1;
        const char* words;
    };
    for (const Refusal& r :
         {Refusal{-0.5, 6.5, 4.5, 5.5, "overlap"}, Refusal{5.5, 4.5, 10.5, -0.5, "not closed"}}) {
        const std::set<unsigned long> before = WindowIds();
        dragRound(r.x0, r.y0, r.x1, r.y1);
        TopWindow box;
        std::vector<TextLine> text;
        ASSERT_TRUE(WaitForBox(before, &box, &text)) << "no box for the picks that " << r.words;
        EXPECT_TRUE(FindText(text, r.words, nullptr)) << "the box reads: " << JoinText(text);
        desktop.Key("Return");
        EXPECT_TRUE(WaitUntil([&] { return !WindowIds().count(box.id); }, seconds(10))) << "the box stayed";
        ASSERT_TRUE(WaitForPrompt("boundary curves"));
    }

    std::vector<EntityContents> contents;
    const std::string saved = FilesFolder() + "/covers.mvu";
    ASSERT_TRUE(SaveAs(saved) && ReadDrawingContents(saved, &contents));
    std::vector<EntityContents> surfaces;
    std::copy_if(contents.begin(), contents.end(), std::back_inserter(surfaces),
                 [](const EntityContents& e) { return e.kind == 15; });
    ASSERT_EQ(surfaces.size(), 1u) << "the refused picks made surfaces";
    EXPECT_EQ(surfaces[0].subtype, 14);
    EXPECT_NEAR(surfaces[0].area, 16, 1e-6);
    EXPECT_EQ(contents.size(), 11u) << "the ten lines and the cover";
}
