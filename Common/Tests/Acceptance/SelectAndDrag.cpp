// The select tool on a drawing of coloured lines (a green one lying over the left half of a blue one,
// a magenta one and an orange one): a click where two lines lie over each other offers both in the Pick
// Object list, whose first line takes the topmost one; a fence drawn
// rightwards takes what it encloses, one drawn leftwards with Shift held adds what it crosses; dragging the
// selection moves it and Undo takes the move back; dragging with Ctrl held leaves the lines in place and
// moves selected copies, which Undo removes; a moved line is where it was moved to once the drawing is saved
// and opened again. Selected lines show in the selection colour (red).
#include "Acceptance/Driver/SelectLinesScenario.h"

#include <chrono>
#include <cmath>

using namespace Acceptance;

namespace {

// How far the drags go up the screen.
constexpr int kLift = 80;

} // namespace

class SelectScenario : public SelectLinesScenario {};

TEST_F(SelectScenario, SelectAndDrag) {
    QImage screen;
    ASSERT_TRUE(OpenSelectLines(&screen));
    const int blueRow = BusiestRow(screen, Area(), kBlue);
    const int magentaRow = BusiestRow(screen, Area(), kMagenta);
    const int orangeRow = BusiestRow(screen, Area(), kOrange);
    const QRect green = BoxOfColour(screen, Band(blueRow), kGreen);
    const QRect magenta = BoxOfColour(screen, Band(magentaRow), kMagenta);
    const QRect orange = BoxOfColour(screen, Band(orangeRow), kOrange);
    ASSERT_TRUE(green.isValid() && magenta.isValid() && orange.isValid());
    const int magentaLength = CountColour(screen, Band(magentaRow), kMagenta);

    // A click where the green line lies over the blue one offers both, the topmost first: choosing it
    // takes the green one only.
    const std::set<unsigned long> before = WindowIds();
    desktop.Click(green.center().x(), blueRow);
    TopWindow list;
    ASSERT_TRUE(WaitForNewWindow(before, &list)) << "no Pick Object list for the two lines under the click";
    std::vector<TextLine> read;
    QRect first;
    ASSERT_TRUE(WaitUntil(
        [&] {
            read = ReadWindowText(list);
            return FindText(read, "Polyline", &first);
        },
        seconds(10)))
        << "the Pick Object list reads: " << JoinText(read);
    desktop.MoveTo(first.center().x(), first.center().y());
    desktop.Click(first.center().x(), first.center().y());
    EXPECT_TRUE(Expect("the topmost line selected", [&](const QImage& s) {
        return CountColour(s, Band(blueRow), kGreen) == 0 && CountColour(s, Band(blueRow), kRed) > 20 &&
               CountColour(s, Band(blueRow), kBlue) > 20;
    }));

    // A fence drawn rightwards round the magenta line takes it in place of the green one.
    Drag(QPoint(magenta.left() - 30, magentaRow - 40), QPoint(magenta.right() + 30, magentaRow + 40));
    EXPECT_TRUE(Expect("the enclosed line selected", [&](const QImage& s) {
        return CountColour(s, Band(magentaRow), kMagenta) == 0 &&
               CountColour(s, Band(magentaRow), kRed) > 20 && CountColour(s, Band(blueRow), kGreen) > 20;
    }));

    // A fence drawn leftwards across the middle of the orange line, with Shift, adds it.
    Drag(QPoint(orange.center().x() + 60, orangeRow - 40), QPoint(orange.center().x() - 60, orangeRow + 40),
         Shift);
    EXPECT_TRUE(Expect("the crossed line added", [&](const QImage& s) {
        return CountColour(s, Band(orangeRow), kOrange) == 0 && CountColour(s, Band(orangeRow), kRed) > 20 &&
               CountColour(s, Band(magentaRow), kMagenta) == 0;
    }));

    // Dragging the magenta line moves both selected lines up; Undo puts them back.
    const QPoint onMagenta(magenta.center().x(), magentaRow);
    Drag(onMagenta, onMagenta - QPoint(0, kLift));
    EXPECT_TRUE(Expect("the selection moved", [&](const QImage& s) {
        return CountColour(s, Band(magentaRow), kRed) == 0 &&
               CountColour(s, Band(magentaRow - kLift), kRed) > 20 &&
               CountColour(s, Band(orangeRow - kLift), kRed) > 20;
    }));
    desktop.Key("z", Control);
    EXPECT_TRUE(Expect("the move undone", [&](const QImage& s) {
        return CountColour(s, Band(magentaRow - kLift), kRed) == 0 &&
               CountColour(s, Band(magentaRow), kRed) > 20;
    }));

    // With Ctrl held the lines stay (deselected) and selected copies move; Undo removes the copies.
    desktop.WaitOutDoubleClick(); // the last press was here: no double click
    Drag(onMagenta, onMagenta - QPoint(0, kLift), Control);
    EXPECT_TRUE(Expect("copies moved", [&](const QImage& s) {
        return CountColour(s, Band(magentaRow), kMagenta) > magentaLength / 2 &&
               CountColour(s, Band(orangeRow), kOrange) > 20 &&
               CountColour(s, Band(magentaRow - kLift), kRed) > 20 &&
               CountColour(s, Band(orangeRow - kLift), kRed) > 20;
    }));
    desktop.Key("z", Control);
    EXPECT_TRUE(Expect("the copies removed", [&](const QImage& s) {
        return CountColour(s, Band(magentaRow - kLift), kRed) == 0 &&
               CountColour(s, Band(orangeRow - kLift), kRed) == 0 &&
               CountColour(s, Band(magentaRow), kMagenta) > magentaLength / 2;
    }));

    // The magenta line alone, moved, saved and opened again. The copies' drag pressed on this line last:
    // wait out the double-click interval, or the click joins that press as a double click.
    desktop.WaitOutDoubleClick();
    desktop.Click(magenta.center().x(), magentaRow);
    ASSERT_TRUE(Expect("the magenta line selected alone", [&](const QImage& s) {
        return CountColour(s, Band(magentaRow), kMagenta) == 0 &&
               CountColour(s, Band(orangeRow), kOrange) > 20;
    }));
    // The press of the drag lands where the click did: wait out the double-click interval, or the two
    // become a double click, which opens Object Info instead of dragging.
    desktop.WaitOutDoubleClick();
    Drag(onMagenta, onMagenta - QPoint(0, kLift));
    ASSERT_TRUE(Expect("the magenta line moved",
                       [&](const QImage& s) { return CountColour(s, Band(magentaRow - kLift), kRed) > 20; }));
    const std::string saved = FilesFolder() + "/moved.mvu";
    ASSERT_TRUE(SaveAs(saved));
    ASSERT_TRUE(ChooseMenuItem("File", "Exit"));
    int exitCode = -1;
    ASSERT_TRUE(WaitForExit(Program(), seconds(15), &exitCode));
    ASSERT_TRUE(StartAndWait({saved}));
    ASSERT_TRUE(FindDrawingArea());
    // The reopened drawing may be shown at another scale: the magenta line's place between the blue and
    // the orange line tells where it is.
    const double expected = double(magentaRow - kLift - blueRow) / double(orangeRow - blueRow);
    double place = 0;
    EXPECT_TRUE(WaitForScreen(
        "the moved line reopened",
        [&](const QImage& s) {
            const int blue = BusiestRow(s, Area(), kBlue), pink = BusiestRow(s, Area(), kMagenta),
                      low = BusiestRow(s, Area(), kOrange);
            if (blue < 0 || pink < 0 || low <= blue)
                return false;
            place = double(pink - blue) / double(low - blue);
            return std::abs(place - expected) < 0.05;
        },
        seconds(15)))
        << "the magenta line lies at " << place << " of the way from the blue to the orange line, not at "
        << expected;
}
