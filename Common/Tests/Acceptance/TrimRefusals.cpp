// The boundary trim refusing what it cannot do: started with nothing selected and a click on empty
// paper for the boundaries, it says that there are no boundaries, at the start and again at a pick on
// the circle, which stays whole. With the two lines as boundaries, a pick on a line that nothing crosses
// asks whether to delete the whole line, and a pick on a line that a point is made from asks whether to
// cut it anyway; No to each leaves the line. Saved, the drawing holds every curve as it was.
#include "Acceptance/Driver/TrimScenario.h"

#include <cmath>

using namespace Acceptance;

namespace {

class TrimRefusalScenario : public TrimScenario {
protected:
    // Clicks at the drawing point and expects a box whose text reads the words; it is answered with No
    // (`no`) or closed with OK.
    void ExpectBoxAt(double x, double y, const std::string& words, bool no) {
        const std::set<unsigned long> before = WindowIds();
        ClickAt(x, y);
        TopWindow box;
        std::vector<TextLine> text;
        ASSERT_TRUE(WaitForBox(before, &box, &text)) << "no box after the click for \"" << words << "\"";
        EXPECT_TRUE(Reads(JoinText(text), words)) << "the box reads: " << JoinText(text);
        if (no) {
            desktop.Key("n", Alt);
            ASSERT_TRUE(WaitUntil([&] { return !WindowIds().count(box.id); }, seconds(5)))
                << "No did not close it";
        } else {
            ASSERT_TRUE(DismissBox(box));
        }
    }
};

} // namespace

TEST_F(TrimRefusalScenario, TrimRefusals) {
    QImage shown;
    ASSERT_TRUE(OpenTrimDrawing("TrimCircle.mvu", &shown));
    TakeScale(shown, 10, 5, 5);
    const QRect topArc = Box(8.5, 14.2, 11.5, 15.5);
    const QRect orange = Box(8.5, -0.5, 11.5, 0.5);
    const QRect magenta = Box(1.5, -0.5, 3.5, 0.5);
    ASSERT_GT(CountColour(shown, orange, kOrange), 10);
    ASSERT_GT(CountColour(shown, magenta, kMagenta), 10);

    // Nothing is selected: the tool asks for boundaries; a click on empty paper gives none.
    ASSERT_TRUE(PickFromFlyout(TrimCellIcons(), "TRIM_SIMPLE"));
    ASSERT_TRUE(WaitForPrompt("boundaries to trim"));
    ExpectBoxAt(18, 4, "No boundaries are selected", false);
    ASSERT_TRUE(WaitForPrompt("part of a curve"));
    // A pick on the circle says so again and cuts nothing.
    ExpectBoxAt(10, 15, "No boundaries are selected", false);
    EXPECT_TRUE(WaitForScreen(
        "the circle whole", [&](const QImage& s) { return CountColour(s, topArc, kBlue) > 10; }, seconds(5)));

    // The two lines become the boundaries.
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    ASSERT_TRUE(WaitForPrompt("Select"));
    Drag(At(14, 17), At(6, 16.5));
    ASSERT_TRUE(WaitForScreen(
        "boundaries selected",
        [&](const QImage& s) { return CountColour(s, Box(12.5, 15.5, 13.5, 17.5), kRed) > 10; },
        seconds(10)));
    ASSERT_TRUE(PickFromFlyout(TrimCellIcons(), "TRIM_SIMPLE"));
    ASSERT_TRUE(WaitForPrompt("part of a curve"));

    // The orange line crosses no boundary: No keeps it.
    ExpectBoxAt(10, 0, "Delete the whole curve", true);
    // The magenta line has a point made from it: No keeps it too.
    ExpectBoxAt(2.5, 0, "linked to other entities", true);
    EXPECT_TRUE(WaitForScreen(
        "both lines kept",
        [&](const QImage& s) {
            return CountColour(s, orange, kOrange) > 10 && CountColour(s, magenta, kMagenta) > 10 &&
                   CountColour(s, topArc, kBlue) > 10;
        },
        seconds(10)));

    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    const std::string saved = FilesFolder() + "/refused.mvu";
    ASSERT_TRUE(SaveAs(saved));
    std::vector<Curve> curves;
    ASSERT_TRUE(ReadCurves(saved, &curves));
    const std::vector<Curve> circles = OfColour(curves, 0, 0, 255);
    ASSERT_EQ(circles.size(), 1u);
    for (const auto& p : circles[0].points)
        EXPECT_NEAR(std::hypot(p[0] - 10, p[1] - 10), 5, 1e-6);
    EXPECT_NEAR(circles[0].points.front()[0], circles[0].points.back()[0], 1e-6) << "the circle is closed";
    EXPECT_NEAR(circles[0].points.front()[1], circles[0].points.back()[1], 1e-6);
    struct Kept {
        int r, g, b;
        double from, to;
    };
    for (const Kept& k : {Kept{255, 128, 0, 8, 12}, Kept{255, 0, 255, 1, 4}}) {
        const std::vector<Curve> lines = OfColour(curves, k.r, k.g, k.b);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NEAR(lines[0].points.front()[0], k.from, 1e-9);
        EXPECT_NEAR(lines[0].points.back()[0], k.to, 1e-9);
        EXPECT_NEAR(lines[0].points.front()[1], 0, 1e-9);
    }
    EXPECT_EQ(OfColour(curves, 0, 160, 0).size(), 2u);
}
