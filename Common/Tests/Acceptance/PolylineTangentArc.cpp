// A polyline that turns in an arc: after a first segment along a row, the user holds Ctrl and clicks down
// and to the right, and the next segment is an arc that leaves the row along it; Ctrl let go, the prompt
// bar shows the arc's diameter, and twice that typed in makes the arc twice as big about its start.
#include "Acceptance/Driver/ConeScenario.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

using namespace Acceptance;

namespace {

// The first number after the word in the text, or 0 when there is none.
double NumberAfter(const std::string& text, const std::string& word) {
    const size_t at = text.find(word);
    if (at == std::string::npos)
        return 0;
    std::istringstream rest(text.substr(at + word.size()));
    std::string token;
    while (rest >> token) {
        char* end = nullptr;
        const double value = std::strtod(token.c_str(), &end);
        if (end != token.c_str())
            return value;
    }
    return 0;
}

} // namespace

TEST_F(ConeScenario, PolylineTangentArc) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    const QRect area = Area();
    const QImage before = Look("before");
    ASSERT_TRUE(PickFromFlyout({"LINE_RUBBER_BAND", "LINE_POLYLINE", "LINE_MIDDLE"}, "LINE_RUBBER_BAND"));
    ASSERT_TRUE(WaitForPrompt("start point"));
    ASSERT_TRUE(PickFromFlyout({"LINE_RUBBER_BAND", "LINE_POLYLINE", "LINE_MIDDLE"}, "LINE_POLYLINE"));
    ASSERT_TRUE(WaitForPrompt("polyline"));

    // Along a row to M, then with Ctrl held a click at P, down and to the right of M by d both ways: the
    // quarter circle about the point d below M.
    const int row = area.top() + area.height() / 4;
    const int left = area.left() + area.width() / 6, mid = area.left() + area.width() / 3;
    const int d = area.height() / 6;
    desktop.Glide(left, row);
    desktop.Click(left, row);
    desktop.Glide(mid, row);
    desktop.Click(mid, row);
    desktop.HoldModifiers(Control, true);
    desktop.Glide(mid + d, row + d);
    desktop.Click(mid + d, row + d);
    desktop.HoldModifiers(Control, false);
    // Where the arc is at 45 degrees, and the middle of the straight chord from M to P.
    auto around = [](double x, double y) { return QRect(int(x) - 5, int(y) - 5, 11, 11); };
    const QRect onArc = around(mid + d * std::sqrt(0.5), row + d * (1 - std::sqrt(0.5)));
    const QRect onChord = around(mid + d * 0.5, row + d * 0.5);
    EXPECT_TRUE(WaitForScreen(
        "the arc", [&](const QImage& s) { return CountChanged(before, s, onArc) > 3; }, seconds(10)))
        << "no arc leaves the row at the first segment's end";
    // The tool's preview and guides go with the redraw that follows the click, which the first draws of a
    // kind may hold up for a moment: the chord's middle is judged once the screen shows it clear.
    EXPECT_TRUE(WaitForScreen(
        "the chord clear", [&](const QImage& s) { return CountChanged(before, s, onChord) < 3; },
        seconds(10)))
        << "the segment ran straight";

    // Ctrl let go: the arc's diameter is on the prompt bar.
    std::string read;
    double diameter = 0;
    EXPECT_TRUE(WaitUntil(
        [&] {
            read = JoinWords(ReadPromptBar());
            diameter = NumberAfter(read, "Diameter");
            return diameter > 0;
        },
        seconds(10)))
        << read;
    ASSERT_GT(diameter, 0);
    // The polyline ended, twice the diameter typed: the arc grows about M, where it starts.
    desktop.Key("Escape");
    std::ostringstream twice;
    twice << 2 * diameter;
    ASSERT_TRUE(TypeIntoField("Diameter:", twice.str()));
    const QRect onBigArc = around(mid + 2 * d * std::sqrt(0.5), row + 2 * d * (1 - std::sqrt(0.5)));
    EXPECT_TRUE(WaitForScreen(
        "the arc resized",
        [&](const QImage& s) {
            return CountChanged(before, s, onBigArc) > 3 && CountChanged(before, s, onArc) < 3;
        },
        seconds(10)))
        << "the typed diameter did not resize the arc about its start";
}
