// The pack's perimeter tool (its cell on the palette of Window > View Palette) on two lines typed as
// starting at (2, 1) and at (5, 3), each 1 long: both fenced, the saved drawing holds a B-spline through
// (2, 0, 1) and (5, 0, 1), each station's x and the length of its line (1e-6).
#include "SailvaneScenario.h"

using namespace Acceptance;

class PerimeterScenario : public SailvaneScenario {
protected:
    // A line of the default length typed by its start.
    bool TypePerimeterLine(const std::string& x, const std::string& y) {
        return PickFromFlyout({"LINE_RUBBER_BAND", "LINE_POLYLINE", "LINE_MIDDLE"}, "LINE_RUBBER_BAND") &&
               WaitForPrompt("start point") && TypeIntoField("X:", x, "Tab") && TypeIntoField("Y:", y);
    }
};

TEST_F(PerimeterScenario, PerimeterOfTwoLines) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    ASSERT_TRUE(TypePerimeterLine("2", "1"));
    ASSERT_TRUE(TypePerimeterLine("5", "3"));
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    const std::string lines = FilesFolder() + "/lines.mvu";
    ASSERT_TRUE(SaveAs(lines));
    std::vector<Curve> curves;
    ASSERT_TRUE(ReadCurves(lines, &curves));
    ASSERT_EQ(curves.size(), 2u) << "the two typed lines";

    ASSERT_TRUE(ClickPackCell("SAIL_PERIMETER"));
    ASSERT_TRUE(WaitForPrompt("Pick the cross-section curves"));
    FenceBelowPackPalette();
    ASSERT_TRUE(WaitForPrompt("Pick the cross-section curves")) << "the tool does not ask again";

    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    const std::string saved = FilesFolder() + "/perimeter.mvu";
    ASSERT_TRUE(SaveAs(saved));
    std::vector<Curve> after;
    ASSERT_TRUE(ReadCurves(saved, &after));
    ASSERT_EQ(after.size(), 3u) << "the lines and the perimeter curve";
    const Curve* perimeter = nullptr;
    for (const Curve& c : after)
        if (c.kind == 17)
            perimeter = &c;
    ASSERT_NE(perimeter, nullptr) << "no B-spline saved";
    // Two through points, then the slope handles.
    ASSERT_EQ(perimeter->vertices.size(), 4u);
    const double expected[2][3] = {{2, 0, 1}, {5, 0, 1}};
    for (size_t i = 0; i < 2; ++i)
        for (size_t k = 0; k < 3; ++k)
            EXPECT_NEAR(perimeter->vertices[i][k], expected[i][k], 1e-6)
                << "station " << i << " coordinate " << k;
}
