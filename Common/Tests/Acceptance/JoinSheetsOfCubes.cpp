// On a drawing of the six unit sheets of a cube and, right of it, the five sheets of an open box, the join
// cell of the Surface Booleans flyout: a tap of Ctrl alone opens Stitching Options on the join's starting
// lengths of 0.5; a fence round the cube joins its sheets into one surface and says they close a solid
// shell; a fence round the open box joins its five without a word. Saved: two joined surfaces, of area 6 and
// 5 (within 1e-6). One Edit > Undo takes the open box's join back and leaves the cube's.
#include "SurfaceCellScenario.h"

#include <cmath>

using namespace Acceptance;

TEST_F(SurfaceCellScenario, JoinSheetsOfCubes) {
    QImage shown;
    ASSERT_TRUE(OpenProfileDrawing("ProfileStitch.mvu", {}, &shown));
    QRect both;
    ASSERT_TRUE(WaitForScreen(
        "the sheets shaded",
        [&](const QImage& s) {
            both = FilledBox(s);
            return both.width() > 200 && both.height() > 20;
        },
        seconds(10), &shown));
    // The cube spans the first sixth of the filled box's width (x from -3 to -2 of -3 to 3), the open box
    // the last sixth.
    const int unit = both.width() / 6;
    const QRect cube(both.left(), both.top(), unit, both.height());
    const QRect open(both.right() - unit, both.top(), unit, both.height());

    ASSERT_TRUE(PickSurfaceCell(SurfaceBooleans, 3, "surfaces to join")) << "the join cell did not start";

    desktop.Glide(Area().center().x(), Area().bottom() - 40);
    desktop.KeyDown("Control_L");
    desktop.KeyUp("Control_L");
    TopWindow options;
    ASSERT_TRUE(WaitForWindow("Stitching Options", &options)) << "a Ctrl tap opened no Stitching Options";
    std::vector<TextLine> shownOptions;
    EXPECT_TRUE(WaitUntil(
        [&] {
            shownOptions = ReadWindowText(options);
            return FindText(shownOptions, "0.5");
        },
        seconds(10)))
        << JoinText(shownOptions);
    // OK keeps the values: the left of the two buttons at the bottom, by its place.
    const QPoint ok = options.frame.topLeft() + QPoint(81, 155);
    desktop.Glide(ok.x(), ok.y());
    desktop.Click(ok.x(), ok.y());
    TopWindow still;
    ASSERT_TRUE(WaitUntil([&] { return !desktop.FindWindow("Stitching Options", &still); }, seconds(10)));

    std::set<unsigned long> before = WindowIds();
    Fence(cube.adjusted(-20, -20, 20, 20));
    EXPECT_TRUE(ExpectBox(before, "solid shell")) << "the closed join said nothing";
    ASSERT_TRUE(WaitForPrompt("surfaces to join"));
    Fence(open.adjusted(-20, -20, 20, 20));

    std::vector<double> joined;
    int step = 0;
    const auto read = [&] {
        std::vector<EntityContents> contents;
        SavedSolids("join-" + std::to_string(++step) + ".mvu", &contents);
        joined.clear();
        for (const EntityContents& e : contents)
            if (e.kind == 15 && e.subtype == 66)
                joined.push_back(e.area);
        return true;
    };
    const auto areas = [&] {
        std::string out;
        for (double a : joined)
            out += std::to_string(a) + " ";
        return out;
    };
    EXPECT_TRUE(WaitUntil(
        [&] {
            return read() && joined.size() == 2 && std::fabs(joined[0] - 6) < 1e-6 &&
                   std::fabs(joined[1] - 5) < 1e-6;
        },
        seconds(20)))
        << "joined surfaces of area " << areas();

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitUntil([&] { return read() && joined.size() == 1 && std::fabs(joined[0] - 6) < 1e-6; },
                          seconds(20)))
        << "after one undo, joined surfaces of area " << areas();
}
