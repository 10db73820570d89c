// The rotate tool on a line drawn and chosen with Edit > Select All: one click on the centre turns it by
// the first angle of 45 degrees, a typed angle of 90 replaces that rotation, and one Undo takes it back.
#include "Acceptance/Driver/ConeScenario.h"

#include <cmath>

using namespace Acceptance;

namespace {

const QRgb kRed = qRgb(255, 0, 0); // the selection colour

// The difference of two directions folded into 0 ... 90.
double Turn(double a, double b) {
    const double d = std::fmod(std::fabs(a - b), 180);
    return std::min(d, 180 - d);
}

} // namespace

TEST_F(ConeScenario, RotateSelection) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    const QImage before = Look("before");
    // Judged below the axis icon, whose X axis is drawn in the selection colour.
    const QRect area(Area().left(), Area().center().y() + 40, Area().width(),
                     Area().bottom() - Area().center().y() - 40);
    const int length = Area().height() / 6;
    const int left = Area().left() + Area().width() * 3 / 10, row = Area().top() + Area().height() * 3 / 4;
    const QRect along(left + 10, row - 3, length - 20, 7);
    ASSERT_TRUE(PickFromFlyout({"LINE_RUBBER_BAND", "LINE_POLYLINE", "LINE_MIDDLE"}, "LINE_RUBBER_BAND"));
    desktop.Glide(left, row);
    desktop.Click(left, row);
    desktop.Glide(left + length, row);
    desktop.Click(left + length, row);
    ASSERT_TRUE(WaitForScreen(
        "line drawn", [&](const QImage& s) { return CountChanged(before, s, along) > along.width() * 3 / 4; },
        seconds(10)))
        << "no line between the two clicks";

    ASSERT_TRUE(ChooseMenuItem("Edit", "Select All"));
    QImage selected;
    ASSERT_TRUE(WaitForScreen(
        "the line selected", [&](const QImage& s) { return CountColour(s, area, kRed) > length / 2; },
        seconds(10), &selected));
    const ColourSpread start = SpreadOfColour(selected, area, kRed);
    auto clickAt = [&](int x, int y) {
        desktop.Glide(x, y);
        desktop.Click(x, y);
        std::this_thread::sleep_for(milliseconds(200));
    };
    // Rotate: the first rotation turns by 45 degrees, a typed 90 replaces it, one Undo returns.
    ASSERT_TRUE(PickFromFlyout({"XLATE_MOVE", "ROTATE_3PTS", "ROTATE_ANGLE", "XFORM_SCALE", "XFORM_MIRROR"},
                               "ROTATE_3PTS"));
    ASSERT_TRUE(WaitForPrompt("centre of the rotation"));
    clickAt(int(start.x), int(start.y));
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
