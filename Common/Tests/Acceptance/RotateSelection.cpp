// The rotate tool on a line drawn and chosen with Edit > Select All: one click on the centre turns it by
// the first angle of 45 degrees, a typed angle of 90 replaces that rotation, and one Undo takes it back.
#include "Acceptance/Driver/SelectedLineScenario.h"

#include <cmath>

using namespace Acceptance;

namespace {

// The difference of two directions folded into 0 ... 90.
double Turn(double a, double b) {
    const double d = std::fmod(std::fabs(a - b), 180);
    return std::min(d, 180 - d);
}

} // namespace

TEST_F(SelectedLineScenario, RotateSelection) {
    SelectedLine line;
    ASSERT_NO_FATAL_FAILURE(DrawAndSelectLine(6, 3, 4, &line));
    const QRect& area = line.area;
    const QImage& selected = line.selected;
    const ColourSpread start = SpreadOfColour(selected, area, kRed);
    // Rotate: the first rotation turns by 45 degrees, a typed 90 replaces it, one Undo returns.
    ASSERT_TRUE(PickFromFlyout({"XLATE_MOVE", "ROTATE_3PTS", "ROTATE_ANGLE", "XFORM_SCALE", "XFORM_MIRROR"},
                               "ROTATE_3PTS"));
    ASSERT_TRUE(WaitForPrompt("centre of the rotation"));
    desktop.Glide(int(start.x), int(start.y));
    desktop.Click(int(start.x), int(start.y));
    ASSERT_TRUE(WaitForScreen(
        "rotated by 45",
        [&](const QImage& s) {
            return std::fabs(Turn(SpreadOfColour(s, area, kRed).angle, start.angle) - 45) < 5;
        },
        seconds(10)))
        << "the first rotation did not turn the line by 45 degrees";
    ASSERT_TRUE(TypeIntoField("Angle:", "90"));
    ASSERT_TRUE(WaitForScreen(
        "rotated by 90",
        [&](const QImage& s) {
            return std::fabs(Turn(SpreadOfColour(s, area, kRed).angle, start.angle) - 90) < 5;
        },
        seconds(10)))
        << "the typed angle did not replace the rotation";
    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    ASSERT_TRUE(WaitForScreen(
        "rotation undone",
        [&](const QImage& s) {
            const ColourSpread now = SpreadOfColour(s, area, kRed);
            return Turn(now.angle, start.angle) < 3 && std::fabs(now.x - start.x) < 6;
        },
        seconds(10)))
        << "one Undo did not return the line to where it was";
}
