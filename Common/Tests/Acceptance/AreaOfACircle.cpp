// Measure > Area of a selected circle: a circle clicked with the centre-point tool and given a diameter of
// 3 on the prompt bar, selected by Edit > Select All, shows the Area box with pi r squared in square
// inches, the r being the circle's radius as the saved drawing holds it.
#include "Acceptance/Driver/ConeScenario.h"

#include <cmath>
#include <cstdlib>

using namespace Acceptance;

namespace {

// The number that stands before the unit's name on a line of the box; NaN when no line reads it.
double AreaBeforeUnit(const std::vector<TextLine>& text, const std::string& unit) {
    for (const TextLine& line : text) {
        const size_t at = line.text.find(unit);
        if (at == std::string::npos)
            continue;
        const std::string before = line.text.substr(0, at);
        const size_t digit = before.find_first_of("0123456789");
        if (digit != std::string::npos)
            return std::strtod(before.c_str() + digit, nullptr);
    }
    return std::nan("");
}

} // namespace

TEST_F(ConeScenario, AreaOfACircle) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    const QRect area = Area();
    const QPoint centre = area.center();

    ASSERT_TRUE(ClickCircleOfDiameter(centre, "3"));

    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    ASSERT_TRUE(WaitForPrompt("Select"));
    ASSERT_TRUE(ChooseMenuItem("Edit", "Select All"));
    ASSERT_TRUE(WaitForScreen(
        "the circle selected", [&](const QImage& s) { return CountColour(s, area, kRed) > 100; },
        seconds(10)))
        << "Edit > Select All did not mark the circle";

    ASSERT_TRUE(ChooseMenuItem("Measure", "Area"));
    TopWindow box;
    ASSERT_TRUE(WaitForWindow("Area", &box)) << "Measure > Area showed no Area box";
    std::vector<TextLine> text;
    double shown = std::nan("");
    EXPECT_TRUE(WaitUntil(
        [&] {
            text = ReadText(desktop.Grab(), box.frame);
            shown = AreaBeforeUnit(text, "in2");
            return !std::isnan(shown);
        },
        seconds(10)))
        << "the box reads:\n"
        << JoinText(text);
    EXPECT_TRUE(FindText(text, "Circle")) << "the box does not name the circle:\n" << JoinText(text);
    // OK is the box's one button, in the middle under the values.
    const QPoint ok(box.frame.left() + box.frame.width() / 2, box.frame.top() + 103);
    desktop.Glide(ok.x(), ok.y());
    desktop.Click(ok.x(), ok.y());
    ASSERT_TRUE(WaitUntil([&] { return !WindowIds().count(box.id); }, seconds(10)))
        << "OK did not close the box";

    const std::string saved = FilesFolder() + "/circle.mvu";
    ASSERT_TRUE(SaveAs(saved));
    std::vector<Curve> curves;
    ASSERT_TRUE(ReadCurves(saved, &curves));
    ASSERT_EQ(curves.size(), 1u);
    const auto& p = curves[0].points;
    ASSERT_GE(p.size(), 6u);
    // Half way round the circle from its start: the two points span a diameter.
    const double radius = std::hypot(p[5][0] - p[0][0], p[5][1] - p[0][1]) / 2;
    EXPECT_NEAR(radius, 1.5, 1e-6) << "the typed diameter did not stick";
    // The box shows three decimals.
    EXPECT_NEAR(shown, kPi * radius * radius, 0.0006) << "the box reads:\n" << JoinText(text);
}
