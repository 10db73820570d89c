// The arrow keys nudge the selection by the NudgeDistance preference (1 here): Right moves the selected
// magenta line one unit right, Shift+Down ten units down, out of its row; each nudge is its own step
// that Undo takes back.
#include "Acceptance/Driver/SelectLinesScenario.h"

#include <cmath>
#include <fstream>

using namespace Acceptance;

class NudgeScenario : public SelectLinesScenario {
protected:
    // Waits until the line's left end (red while selected, magenta after an Undo may have deselected
    // it) lies `units` right of where the line began.
    bool ExpectLineAt(const std::string& label, int row, int left, double perUnit, double units) {
        int seen = -1;
        const bool held = WaitForScreen(
            label,
            [&](const QImage& s) {
                QRect line = BoxOfColour(s, Band(row), kRed);
                if (!line.isValid())
                    line = BoxOfColour(s, Band(row), kMagenta);
                seen = line.isValid() ? line.left() : -1;
                return line.isValid() && std::abs(line.left() - (left + units * perUnit)) <= perUnit * 0.2;
            },
            seconds(10));
        if (!held)
            Note(label + ": the line starts at " + std::to_string(seen));
        return held;
    }
};

TEST_F(NudgeScenario, NudgeSelection) {
    std::ofstream(UserSettingsFolder() + "/MvPrefs.ini", std::ios::binary)
        << "[General]\r\nNudgeDistance=1\r\n";
    QImage screen;
    ASSERT_TRUE(OpenSelectLines(&screen));
    const int magentaRow = BusiestRow(screen, Area(), kMagenta);
    const QRect magenta = BoxOfColour(screen, Band(magentaRow), kMagenta);
    ASSERT_TRUE(magenta.isValid());
    // The magenta line is 3 units long.
    const double perUnit = magenta.width() / 3.0;
    ASSERT_GT(perUnit, 10);

    desktop.Click(magenta.center().x(), magentaRow);
    ASSERT_TRUE(WaitForScreen(
        "the magenta line selected",
        [&](const QImage& s) {
            return CountColour(s, Band(magentaRow), kMagenta) == 0 &&
                   CountColour(s, Band(magentaRow), kRed) > 20;
        },
        seconds(10)));

    desktop.Key("Right");
    EXPECT_TRUE(ExpectLineAt("nudged one unit right", magentaRow, magenta.left(), perUnit, 1));
    desktop.Key("Down", Shift);
    EXPECT_TRUE(WaitForScreen(
        "nudged ten units down",
        [&](const QImage& s) {
            return CountColour(s, Band(magentaRow), kRed) + CountColour(s, Band(magentaRow), kMagenta) == 0;
        },
        seconds(10)));

    desktop.Key("z", Control);
    EXPECT_TRUE(ExpectLineAt("the second nudge undone", magentaRow, magenta.left(), perUnit, 1));
    desktop.Key("z", Control);
    EXPECT_TRUE(ExpectLineAt("the first nudge undone", magentaRow, magenta.left(), perUnit, 0));
}
