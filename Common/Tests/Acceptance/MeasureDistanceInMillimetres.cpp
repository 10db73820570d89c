// Units set to millimetres on the Preferences' Units page; in the drawing of lines, Measure > Distance
// opens the distance box, and two clicks on the ends of the orange line (3 inches long, along X) show
// about 76.2 with the same X delta under titles that name millimetres; the same ends clicked the other
// way round turn the X delta and keep the distance. OK closes the box.
#include "Acceptance/Driver/SelectLinesScenario.h"

#include <cmath>
#include <cstdlib>
#include <tuple>

using namespace Acceptance;

namespace {

class MeasureDistanceScenario : public SelectLinesScenario {
protected:
    // Waits until the box shows the titles in millimetres and a distance near `distance` whose X delta
    // has the sign asked for and the same size (the clicks land within a pixel of the line's ends).
    bool BoxShows(const TopWindow& box, double distance, int sign, std::string* read) {
        return WaitUntil(
            [&] {
                const std::vector<TextLine> text = ReadText(desktop.Grab(), box.frame);
                *read = JoinText(text);
                const double shown = NumberAfter(text, "Distance: (mm)");
                const double deltaX = NumberOn(text, "X:");
                return FindText(text, "Deltas (mm)") && std::fabs(shown - distance) < 1.5 &&
                       std::fabs(deltaX - sign * shown) < 1e-9;
            },
            seconds(10));
    }
    // The number on the line after the one that reads the words; NaN when none.
    static double NumberAfter(const std::vector<TextLine>& text, const std::string& words) {
        for (size_t i = 0; i + 1 < text.size(); ++i)
            if (Reads(text[i].text, words))
                return NumberIn(text[i + 1].text);
        return std::nan("");
    }
    static double NumberOn(const std::vector<TextLine>& text, const std::string& words) {
        for (const TextLine& line : text)
            if (Reads(line.text, words))
                return NumberIn(line.text.substr(line.text.find(':') + 1));
        return std::nan("");
    }
    static double NumberIn(const std::string& text) {
        const size_t digit = text.find_first_of("-0123456789");
        return digit == std::string::npos ? std::nan("") : std::strtod(text.c_str() + digit, nullptr);
    }
};

} // namespace

TEST_F(MeasureDistanceScenario, MeasureDistanceInMillimetres) {
    QImage shown;
    ASSERT_TRUE(OpenSelectLines(&shown));
    const QRect orange = BoxOfColour(shown, Area(), kOrange, 30);
    ASSERT_TRUE(orange.isValid());
    const QPoint left(orange.left() + 1, orange.center().y());
    const QPoint right(orange.right() - 1, orange.center().y());
    ASSERT_TRUE(ChooseMillimetres());

    ASSERT_TRUE(ChooseMenuItem("Measure", "Distance"));
    TopWindow box;
    ASSERT_TRUE(WaitForWindow("Length", &box)) << "Measure > Distance showed no box";
    ASSERT_FALSE(box.frame.contains(left) || box.frame.contains(right)) << "the box covers the line's ends";
    std::string read;
    for (const auto& [from, to, sign] : {std::tuple<QPoint, QPoint, int>{left, right, 1},
                                         std::tuple<QPoint, QPoint, int>{right, left, -1}}) {
        desktop.Glide(from.x(), from.y());
        desktop.Click(from.x(), from.y());
        desktop.Glide(to.x(), to.y());
        desktop.Click(to.x(), to.y());
        EXPECT_TRUE(BoxShows(box, 76.2, sign, &read)) << "after the clicks the box reads:\n" << read;
    }

    // OK lies under the deltas (client pixels: the box has no frame of its own here).
    const QPoint ok = box.frame.topLeft() + QPoint(70, 160);
    desktop.Glide(ok.x(), ok.y());
    desktop.Click(ok.x(), ok.y());
    EXPECT_TRUE(WaitUntil([&] { return !WindowIds().count(box.id); }, seconds(5)))
        << "OK did not close the box";
}
