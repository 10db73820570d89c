// Circles by clicks: from the Circle flyout, three clicks on a ring make a circle through them and two
// clicks (centre, then a point) a circle about the first. Each circle is one undo step that Edit > Undo
// takes away and Edit > Redo brings back; a circle picked with the select tool shows its diameter on the
// prompt bar, and half of it typed there shrinks the circle about its centre. Saved and opened again,
// the drawing shows both circles as they were left.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFileInfo>

#include <cmath>
#include <regex>

using namespace Acceptance;

namespace {

// Small boxes on the ring of radius r about (cx, cy), away from the clicked angles 0, 120 and 240.
std::vector<QRect> RingBoxes(int cx, int cy, int r) {
    return OutlineBoxes(cx, cy, r, r, {45, 90, 160, 200, 280, 320});
}

} // namespace

TEST_F(ConeScenario, CircleClicks) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    const QRect area = Area();
    const QImage before = Look("before");

    const int r = area.height() / 6;
    const int cy = area.top() + area.height() / 2;
    const int left = area.left() + area.width() / 4, right = area.left() + area.width() * 3 / 4;
    const std::vector<QRect> leftRing = RingBoxes(left, cy, r), rightRing = RingBoxes(right, cy, r);
    const std::vector<QRect> smallRing = RingBoxes(right, cy, r / 2);
    const int all = int(leftRing.size());

    // Three points on the left ring.
    ASSERT_TRUE(PickFromFlyout({"CIRCLE_1"}, "CIRCLE_3"));
    ASSERT_TRUE(WaitForPrompt("first point"));
    for (int degrees : {0, 120, 240}) {
        const double a = degrees * M_PI / 180;
        const int x = left + int(std::lround(r * std::cos(a))), y = cy - int(std::lround(r * std::sin(a)));
        desktop.Glide(x, y);
        desktop.Click(x, y);
        desktop.WaitOutDoubleClick();
    }
    ASSERT_TRUE(WaitForScreen(
        "three-point circle", [&](const QImage& s) { return BoxesChanged(before, s, leftRing) == all; },
        seconds(10)))
        << "no circle through the three clicks";

    // Centre and a point on the right ring.
    // The tool bar's cell shows the circle tool last picked.
    ASSERT_TRUE(PickFromFlyout({"CIRCLE_3"}, "CIRCLE_1"));
    ASSERT_TRUE(WaitForPrompt("centre"));
    desktop.Glide(right, cy);
    desktop.Click(right, cy);
    desktop.WaitOutDoubleClick();
    desktop.Glide(right + r, cy);
    desktop.Click(right + r, cy);
    ASSERT_TRUE(WaitForScreen(
        "centre-point circle", [&](const QImage& s) { return BoxesChanged(before, s, rightRing) == all; },
        seconds(10)))
        << "no circle about the first click through the second";

    // The last circle is one undo step; redo brings it back.
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    ASSERT_TRUE(WaitForPrompt("Select"));
    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitForScreen(
        "centre-point circle undone",
        [&](const QImage& s) {
            return BoxesChanged(before, s, rightRing) == 0 && BoxesChanged(before, s, leftRing) == all;
        },
        seconds(10)))
        << "Undo did not take exactly the last circle away";
    ASSERT_TRUE(ChooseMenuItem("Edit", "Shift+Z"));
    EXPECT_TRUE(WaitForScreen(
        "centre-point circle redone",
        [&](const QImage& s) { return BoxesChanged(before, s, rightRing) == all; }, seconds(10)))
        << "Redo did not bring the circle back";

    // Picked, the circle shows its diameter; half of it typed shrinks the circle about its centre.
    desktop.Click(right - r, cy);
    ASSERT_TRUE(WaitForPrompt("Diameter"));
    double diameter = 0;
    std::string read;
    EXPECT_TRUE(WaitUntil(
        [&] {
            read = JoinWords(ReadPromptBar());
            // The fields read left to right after the labels: the diameter is the last number.
            const size_t label = read.find("Diameter");
            if (label == std::string::npos)
                return false;
            const std::string after = read.substr(label);
            static const std::regex number("[0-9]+\\.[0-9]+");
            for (auto it = std::sregex_iterator(after.begin(), after.end(), number);
                 it != std::sregex_iterator(); ++it)
                diameter = std::stod(it->str());
            return diameter > 0;
        },
        seconds(10)))
        << "the prompt bar reads: " << read;
    ASSERT_GT(diameter, 0);
    ASSERT_TRUE(TypeIntoField("Diameter:", std::to_string(diameter / 2)));
    EXPECT_TRUE(WaitForScreen(
        "circle shrunk",
        [&](const QImage& s) {
            return BoxesChanged(before, s, smallRing) == all && BoxesChanged(before, s, rightRing) <= 1;
        },
        seconds(10)))
        << "the typed diameter did not halve the circle";

    // Saved and opened again: both circles as they were left.
    const std::string saved = FilesFolder() + "/circles.mvu";
    ASSERT_TRUE(SaveAs(saved));
    EXPECT_GT(QFileInfo(QString::fromStdString(saved)).size(), 0);
    ASSERT_TRUE(ChooseMenuItem("File", "Exit"));
    ASSERT_TRUE(WaitForExit(Program(), seconds(15), nullptr)) << "the program still runs after File > Exit";
    ASSERT_TRUE(StartAndWait({saved}));
    ASSERT_TRUE(FindDrawingArea());
    EXPECT_TRUE(WaitForScreen(
        "circles reopened",
        [&](const QImage& s) {
            return BoxesChanged(before, s, leftRing) == all && BoxesChanged(before, s, smallRing) == all;
        },
        seconds(15)))
        << "the reopened drawing does not show both circles";
}
