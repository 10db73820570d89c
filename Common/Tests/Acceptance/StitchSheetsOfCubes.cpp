// On a drawing of the six unit sheets of a cube and, right of it, the five sheets of an open box, the
// Solid Utils flyout's faces cell and a fence round the cube stitch it: saved, a stitched solid of volume
// 1. A fence round the open box asks whether to show its gaps; Yes (Return) and OK on the note that
// follows add the open top's four edges as red curves (saved and read back), and Edit > Undo takes the
// four away in one step. A tap of Ctrl alone while the command waits opens Stitching Options on the
// lengths of 0.1; the program started again with the drawing of the stitched cube saves it with volume 1.
#include "Acceptance/Driver/BooleanScenario.h"

#include <cmath>

using namespace Acceptance;

TEST_F(BooleanScenario, StitchSheetsOfCubes) {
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
    ASSERT_TRUE(PickUtilsTool(Faces, "Pick the surfaces"));
    desktop.Glide(Area().center().x(), Area().bottom() - 40);
    desktop.KeyDown("Control_L");
    desktop.KeyUp("Control_L");
    TopWindow options;
    ASSERT_TRUE(WaitForWindow("Stitching Options", &options)) << "a Ctrl tap opened no Stitching Options";
    std::vector<TextLine> shownOptions;
    EXPECT_TRUE(WaitUntil(
        [&] {
            shownOptions = ReadWindowText(options);
            return FindText(shownOptions, "0.1");
        },
        seconds(10)))
        << JoinText(shownOptions);
    // OK keeps the values as they were: the left of the two buttons at the bottom, by its place (the word
    // is too short to be read reliably).
    const QPoint ok = options.frame.topLeft() + QPoint(81, 155);
    desktop.Glide(ok.x(), ok.y());
    desktop.Click(ok.x(), ok.y());
    TopWindow still;
    ASSERT_TRUE(WaitUntil([&] { return !desktop.FindWindow("Stitching Options", &still); }, seconds(10)));
    Fence(cube.adjusted(-20, -20, 20, 20));
    auto stitchedOf = [](const std::vector<SolidVolume>& solids) {
        for (const SolidVolume& s : solids)
            if (s.subtype == 223)
                return s.volume;
        return -1.0;
    };
    double volume = -1;
    EXPECT_TRUE(WaitUntil(
        [&] { return std::fabs((volume = stitchedOf(SavedSolids("cube.mvu"))) - 1) < 1e-6; }, seconds(20)))
        << "the stitched solid holds " << volume;

    ASSERT_TRUE(WaitForPrompt("Pick the surfaces"));
    std::set<unsigned long> before = WindowIds();
    Fence(open.adjusted(-20, -20, 20, 20));
    TopWindow question;
    ASSERT_TRUE(WaitForNewWindow(before, &question, seconds(20))) << "no question about the gaps";
    const std::vector<TextLine> asked = ReadWindowText(question);
    EXPECT_TRUE(FindText(asked, "do not close")) << JoinText(asked);
    before = WindowIds();
    desktop.Key("Return"); // Yes, the default answer
    ASSERT_TRUE(ExpectBox(before, "red"));

    auto redCurves = [&](const std::string& name) {
        const std::string path = FilesFolder() + "/" + name;
        std::vector<Curve> curves;
        if (!SaveAs(path) || !ReadCurves(path, &curves))
            return -1;
        int n = 0;
        for (const Curve& c : curves)
            n += c.colour[0] == 255 && c.colour[1] == 0 && c.colour[2] == 0 ? 1 : 0;
        return n;
    };
    int red = -1;
    EXPECT_TRUE(WaitUntil([&] { return (red = redCurves("gaps.mvu")) == 4; }, seconds(20)))
        << red << " red curves saved";
    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitUntil([&] { return (red = redCurves("undone.mvu")) == 0; }, seconds(20)))
        << "Undo left " << red << " red curves";

    ASSERT_TRUE(ChooseMenuItem("File", "Exit"));
    int exitCode = -1;
    ASSERT_TRUE(WaitForExit(Program(), seconds(15), &exitCode)) << "the program still runs after File > Exit";
    ASSERT_TRUE(StartAndWait({FilesFolder() + "/cube.mvu"}));
    ASSERT_TRUE(FindDrawingArea());
    EXPECT_TRUE(
        WaitUntil([&] { return std::fabs((volume = stitchedOf(SavedSolids("reopened.mvu"))) - 1) < 1e-6; },
                  seconds(20)))
        << "reopened, the stitched solid holds " << volume;
}
