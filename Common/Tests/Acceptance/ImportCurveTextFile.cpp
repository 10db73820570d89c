// File > Open of a curve text file written by a script: the through spline, the two polylines and the
// points show in the file's orange, spread over the window (the view zooms to them); one Undo takes the
// import back and Redo brings it again, the Edit menu naming it "Open curves.spl"; the drawing saved opens
// again with them. A file whose first line is no point adds nothing and says so on the prompt line,
// without a box.
#include "Acceptance/Driver/Scenario.h"

#include <QFile>

#include <cstdlib>
#include <fstream>

using namespace Acceptance;

namespace {

// The curve file in millimetres: a through spline across the whole drawing, two polylines below it, and
// a point block, then a control-point spline of three points (too few: nothing).
const char kCurveScript[] = R"PY(
import sys
lines = ["//## units mm", "//## color #FF8000", "//## layer=Parts", "# the wave"]
for i in range(9):
    lines.append("%g %g 0" % (i * 50.0, (i % 2) * 60.0))
lines += ["POLYLINE", "0 -100 0", "180 -100 0", "180 -160 0", "NEWSPLINE", "220 -100", "400 -160"]
lines += ["POINTS", "100 -40 0", "300 -40 0", "VECTORSPLINE", "0 0 0", "10 10 0", "20 0 0"]
with open(sys.argv[1], "wb") as out:
    out.write(("\r\n".join(lines) + "\r\n").encode("cp1252"))
)PY";

constexpr QRgb kFileOrange = qRgb(255, 128, 0);

} // namespace

TEST_F(Scenario, ImportCurveTextFile) {
    const std::string curves = FilesFolder() + "/curves.spl";
    const std::string script = FilesFolder() + "/write-curves.py";
    const std::string saved = FilesFolder() + "/imported.mvu";
    const std::string bad = FilesFolder() + "/bad.spl";
    std::ofstream(script) << kCurveScript;
    ASSERT_EQ(std::system(("python3 " + script + " " + curves).c_str()), 0);
    std::ofstream(bad, std::ios::binary) << "this is no point\r\n0 0 0\r\n1 1 0\r\n";
    ASSERT_TRUE(StartAndWait());
    TopWindow frame;
    ASSERT_TRUE(WaitForFrame(&frame));
    const QRect area = DrawingArea(frame);
    const int before = CountColour(Look("the empty drawing"), area, kFileOrange, 40);
    auto orangeAtMost = [&](int most) {
        return [&, most](const QImage& screen) { return CountColour(screen, area, kFileOrange, 40) <= most; };
    };

    // A file that holds no point line first: nothing is added, the prompt line says the file was read,
    // and no box asks anything.
    std::set<unsigned long> windows = WindowIds();
    ASSERT_TRUE(OpenFile(bad));
    EXPECT_TRUE(WaitForPrompt("Curve file read", seconds(15)));
    TopWindow box;
    EXPECT_FALSE(WaitForNewWindow(windows, &box, seconds(1))) << "a window \"" << box.title << "\" appeared";
    EXPECT_TRUE(WaitForScreen("nothing from the bad file", orangeAtMost(before + 20), seconds(2)));

    ASSERT_TRUE(OpenFile(curves));
    QImage drawn;
    int orange = 0;
    const bool shown = WaitForScreen(
        "the imported curves",
        [&](const QImage& screen) {
            orange = CountColour(screen, area, kFileOrange, 40);
            return orange > before + 600;
        },
        seconds(20), &drawn);
    ASSERT_TRUE(shown) << orange << " orange pixels, " << before << " before the import";
    // Zoomed to the curves: each half of the window holds some of them.
    const QRect left(area.left(), area.top(), area.width() / 2, area.height());
    const QRect right(area.left() + area.width() / 2, area.top(), area.width() / 2, area.height());
    const QRect top(area.left(), area.top(), area.width(), area.height() / 2);
    const QRect bottom(area.left(), area.top() + area.height() / 2, area.width(), area.height() / 2);
    for (const QRect& half : {left, right, top, bottom})
        EXPECT_GT(CountColour(drawn, half, kFileOrange, 40), 60) << "a half of the window shows no curve";

    // The Edit menu names the import, one change to undo; undone, one to redo.
    const std::vector<TextLine> imported = OpenMenu("Edit");
    EXPECT_TRUE(FindText(imported, "Undo Open curves.spl 1", nullptr)) << "the Edit menu reads:\n"
                                                                       << JoinText(imported);
    desktop.Key("Escape");

    // One Undo takes the whole import back, and Redo brings it again.
    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitForScreen("the import undone", orangeAtMost(before + 20), seconds(10)))
        << "Undo left imported curves";
    const std::vector<TextLine> undone = OpenMenu("Edit");
    EXPECT_TRUE(FindText(undone, "Redo Open curves.spl 1", nullptr)) << "the Edit menu reads:\n"
                                                                     << JoinText(undone);
    desktop.Key("Escape");
    ASSERT_TRUE(ChooseMenuItem("Edit", "Shift+Z"));
    EXPECT_TRUE(WaitForScreen(
        "the import redone",
        [&](const QImage& screen) { return CountColour(screen, area, kFileOrange, 40) > orange / 2; },
        seconds(10)))
        << "Redo did not bring the curves back";

    ASSERT_TRUE(SaveAs(saved));
    ASSERT_TRUE(OpenFile(saved));
    ASSERT_TRUE(WaitForWindow("[imported.mvu", &frame, seconds(20)));
    const QRect reopened = DrawingArea(frame);
    EXPECT_TRUE(WaitForScreen(
        "the saved drawing reopened",
        [&](const QImage& screen) { return CountColour(screen, reopened, kFileOrange, 40) > orange / 2; },
        seconds(15)))
        << "the reopened drawing does not show the curves";
    ASSERT_TRUE(Running(Program()));
}
