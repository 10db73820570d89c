// The pack's sum-of-curves tool (its cell on the palette of Window > View Palette) on two lines typed as
// starting at (2, 1) and at (5, 3), each 1 long along x: both fenced and 5 points typed into the number
// box. The stations run from x 2 to 6 by 1; the one at 4 cuts neither line and is left out, every other
// takes the one line it cuts: the saved B-spline passes through (2, 1), (3, 1), (5, 3) and (6, 3) (1e-6 in
// y; the end stations are cut up to 0.1 inwards but keep their own x).
#include "SailvaneScenario.h"

using namespace Acceptance;

class SumScenario : public SailvaneScenario {
protected:
    // A line of the default length typed by its start. The line tool is picked from the select tool, so
    // that its prompt shows a tool that has just started (picked again over itself it shows the same
    // prompt while it starts again, and what is typed meanwhile is lost).
    bool TypeSumLine(const std::string& x, const std::string& y) {
        return ClickToolBarIcon("SELECT_TOOL") && WaitForPrompt("Select entities") &&
               PickFromFlyout({"LINE_RUBBER_BAND", "LINE_POLYLINE", "LINE_MIDDLE"}, "LINE_RUBBER_BAND") &&
               WaitForPrompt("start point") && TypeIntoField("X:", x, "Tab") && TypeIntoField("Y:", y);
    }
};

TEST_F(SumScenario, SumOfTwoLines) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    ASSERT_TRUE(TypeSumLine("2", "1"));
    ASSERT_TRUE(TypeSumLine("5", "3"));
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));

    ASSERT_TRUE(ClickPackCell("SAIL_SUMCURVES"));
    ASSERT_TRUE(WaitForPrompt("Pick the two curves"));
    const std::set<unsigned long> before = WindowIds();
    FenceBelowPackPalette();
    // The fence's rubber band is a window too: the number box is the new one that asks for the points.
    TopWindow box;
    ASSERT_TRUE(WaitUntil(
        [&] {
            for (const TopWindow& w : desktop.Windows())
                if (!before.count(w.id) && FindText(ReadWindowText(w), "Number of points")) {
                    box = w;
                    return true;
                }
            return false;
        },
        seconds(15)))
        << "no number box after the fence";
    const QPoint field(box.frame.left() + box.frame.width() * 80 / 160,
                       box.frame.top() + box.frame.height() * 30 / 81);
    desktop.Glide(field.x(), field.y());
    desktop.Click(field.x(), field.y());
    desktop.Key("a", Control);
    desktop.Type("5");
    desktop.Key("Return");
    ASSERT_TRUE(WaitUntil([&] { return WindowIds().count(box.id) == 0; }, seconds(10)));
    ASSERT_TRUE(WaitForPrompt("Pick the two curves")) << "the tool does not ask again";

    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    const std::string saved = FilesFolder() + "/sum.mvu";
    ASSERT_TRUE(SaveAs(saved));
    std::vector<Curve> curves;
    ASSERT_TRUE(ReadCurves(saved, &curves));
    ASSERT_EQ(curves.size(), 3u) << "the lines and the sum";
    const Curve* sum = nullptr;
    for (const Curve& c : curves)
        if (c.kind == 17)
            sum = &c;
    ASSERT_NE(sum, nullptr) << "no B-spline saved";
    // Four through points, then the slope handles.
    ASSERT_EQ(sum->vertices.size(), 6u);
    const double expected[4][2] = {{2, 1}, {3, 1}, {5, 3}, {6, 3}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(sum->vertices[i][0], expected[i][0], 1e-6) << "station " << i;
        EXPECT_NEAR(sum->vertices[i][1], expected[i][1], 1e-6) << "station " << i;
    }
}
