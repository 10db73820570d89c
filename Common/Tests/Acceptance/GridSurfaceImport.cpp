// File > Open of a grid surface file written by a script: a file whose first line asks for 3 rows of 2
// points but that holds seven point lines adds nothing and a box says why; the file with six point lines
// (blank and comment lines between them) adds one plain surface that passes within 0.1 of every point,
// which shows shaded in the window and is still there when the saved drawing is read back.
#include "Acceptance/Driver/Scenario.h"

#include <cstdlib>
#include <fstream>

using namespace Acceptance;

namespace {

// The six points of a gently curved 3 x 2 grid, and the same file with one point line too many.
const char kScript[] = R"PY(
import sys
lines = ["3 2", "0 0 0", "0 60 8", "", "# the middle row", "60 0 15", "60 60 20", "", "120 0 0", "120 60 8"]
with open(sys.argv[1], "w", newline="") as out:
    out.write("\r\n".join(lines) + "\r\n")
with open(sys.argv[2], "w", newline="") as out:
    out.write("\r\n".join(lines + ["180 0 0"]) + "\r\n")
)PY";

} // namespace

TEST_F(Scenario, GridSurfaceImport) {
    const std::string grid = FilesFolder() + "/grid.dat";
    const std::string seven = FilesFolder() + "/seven.dat";
    const std::string script = FilesFolder() + "/write-grid.py";
    const std::string saved = FilesFolder() + "/grid.mvu";
    std::ofstream(script) << kScript;
    ASSERT_EQ(std::system(("python3 " + script + " " + grid + " " + seven).c_str()), 0);
    ASSERT_TRUE(StartAndWait());
    TopWindow frame;
    ASSERT_TRUE(WaitForFrame(&frame));
    const QRect area = DrawingArea(frame);
    const QImage empty = Look("the empty drawing");

    // Seven point lines for a grid of six: a box says how many there were, and nothing is drawn.
    std::set<unsigned long> windows = WindowIds();
    ASSERT_TRUE(OpenFile(seven));
    TopWindow box;
    ASSERT_TRUE(WaitForNewWindow(windows, &box, seconds(20))) << "the import of seven points said nothing";
    const std::string text = JoinWords(ReadWindowText(box));
    EXPECT_TRUE(Reads(text, "7 points")) << "the box reads: " << text;
    EXPECT_TRUE(Reads(text, "3 rows of 2")) << "the box reads: " << text;
    desktop.Key("Return");
    ASSERT_TRUE(WaitUntil([&] { return WindowIds().count(box.id) == 0; }, seconds(10)));
    int changed = 0;
    EXPECT_TRUE(WaitForScreen(
        "nothing from seven points",
        [&](const QImage& s) { return (changed = CountChanged(empty, s, area)) < 50; }, seconds(5)))
        << changed << " pixels of the drawing window changed";

    // Six points: one surface, shaded in colour over much of the window (the view zooms to it).
    ASSERT_TRUE(OpenFile(grid));
    const int most = area.width() * area.height();
    int shaded = 0;
    EXPECT_TRUE(WaitForScreen(
        "the fitted surface", [&](const QImage& s) { return (shaded = CountColourful(s, area)) > most / 5; },
        seconds(20)))
        << "only " << shaded << " pixels of the drawing window show the surface";

    ASSERT_TRUE(SaveAs(saved));
    std::vector<EntityContents> entities;
    ASSERT_TRUE(WaitUntil([&] { return ReadDrawingContents(saved, &entities, grid) && !entities.empty(); },
                          seconds(20)));
    ASSERT_EQ(entities.size(), 1u) << "the saved drawing holds other than the one surface";
    EXPECT_EQ(entities[0].kind, 15);
    EXPECT_EQ(entities[0].subtype, 225);
    EXPECT_GE(entities[0].farthest, 0) << "a grid point found no face of the saved surface";
    EXPECT_LT(entities[0].farthest, 0.1);

    ASSERT_TRUE(OpenFile(saved));
    ASSERT_TRUE(WaitForWindow("[grid.mvu", &frame, seconds(20)));
    const QRect reopened = DrawingArea(frame);
    EXPECT_TRUE(WaitForScreen(
        "the saved drawing reopened",
        [&](const QImage& s) { return (shaded = CountColourful(s, reopened)) > most / 5; }, seconds(20)))
        << "the reopened drawing shows the surface on only " << shaded << " pixels";
    ASSERT_TRUE(Running(Program()));
}
