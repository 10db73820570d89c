// Measure > Angle opens the angle box with its two results labelled apart: "CW:" beside the first and
// "CCW:" whole beside the second (it was cut to a second "CW:").
#include "Acceptance/Driver/Scenario.h"

using namespace Acceptance;

TEST_F(Scenario, MeasureAngleLabels) {
    ASSERT_TRUE(StartAndWait());
    const std::set<unsigned long> before = WindowIds();
    ASSERT_TRUE(ChooseMenuItem("Measure", "Angle"));
    TopWindow box;
    ASSERT_TRUE(WaitForNewWindow(before, &box)) << "Measure > Angle opened no box";
    std::vector<TextLine> text;
    int clockwise = 0, counter = 0;
    EXPECT_TRUE(WaitUntil(
        [&] {
            const QImage shown = desktop.Grab();
            // The labels' column, left of the result fields (one of which shows its value selected).
            text =
                ReadText(shown, QRect(box.frame.left(), box.frame.top() + 20, 48, box.frame.height() - 20));
            clockwise = counter = 0;
            for (const TextLine& line : text) {
                const std::string words = Simplified(line.text);
                if (words.rfind("ccw", 0) == 0)
                    ++counter;
                else if (words.rfind("cw", 0) == 0)
                    ++clockwise;
            }
            return clockwise == 1 && counter == 1;
        },
        seconds(10)))
        << "the box reads " << clockwise << " \"CW:\" and " << counter << " \"CCW:\":\n"
        << JoinText(text);
    desktop.Key("Escape");
}
