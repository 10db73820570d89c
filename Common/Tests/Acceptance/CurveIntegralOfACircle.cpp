// The pack's curve integral (its cell on the palette of Window > View Palette) on a circle of diameter 3
// picked on its rim: the box it shows reads "Area under the curves = " and the area the circle encloses,
// measured along 99 straight steps: 99/2 r² sin(2π/99) = 7.0638 square inches (0.001).
#include "SailvaneScenario.h"

#include <cmath>
#include <regex>

using namespace Acceptance;

TEST_F(SailvaneScenario, CurveIntegralOfACircle) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    ASSERT_TRUE(DrawTypedLineAndCircle());
    QRect circle;
    ASSERT_TRUE(FindLowerLeftCircle(&circle));

    ASSERT_TRUE(ClickPackCell("SAIL_CURVEINTEGR"));
    ASSERT_TRUE(WaitForPrompt("Pick the curves to integrate"));
    const std::set<unsigned long> before = WindowIds();
    const QPoint rim(circle.left(), circle.center().y());
    desktop.Glide(rim.x(), rim.y());
    desktop.Click(rim.x(), rim.y());
    TopWindow box;
    ASSERT_TRUE(WaitForNewWindow(before, &box)) << "the pick showed no box";
    std::vector<TextLine> lines;
    double value = 0;
    const std::regex number("=\\s*([0-9]+\\.[0-9]+)");
    ASSERT_TRUE(WaitUntil(
        [&] {
            lines = ReadWindowText(box);
            std::smatch match;
            const std::string text = JoinText(lines);
            if (!Reads(text, "Area under the curves") || !std::regex_search(text, match, number))
                return false;
            value = std::stod(match[1].str());
            return true;
        },
        seconds(10)))
        << "the box reads " << JoinText(lines);
    const double r = 1.5, pi = 3.141592653589793;
    EXPECT_NEAR(value, 99 / 2.0 * r * r * std::sin(2 * pi / 99), 0.001) << JoinText(lines);
    EXPECT_TRUE(DismissBox(box));
}
