// A marked vertex on the prompt bar: with the magenta line's control points shown (Edit > Show Control
// Points) and the line no longer selected, a click on its right end marks that vertex, and the prompt
// bar shows the vertex's x, y and z; a new x typed there moves the end in one step, "Move Point", that Undo
// takes back.
#include "Acceptance/Driver/SelectLinesScenario.h"

#include <cstdlib>

using namespace Acceptance;

class GripScenario : public SelectLinesScenario {
protected:
    // Waits until the magenta line (in any of the colours it may show in) reaches the column.
    bool ExpectRightEnd(const std::string& label, int row, int column, int tolerance) {
        int seen = -1;
        const bool held = WaitForScreen(
            label,
            [&](const QImage& s) {
                QRect line = BoxOfColour(s, Band(row), kMagenta).united(BoxOfColour(s, Band(row), kRed));
                seen = line.isValid() ? line.right() : -1;
                return line.isValid() && std::abs(line.right() - column) <= tolerance;
            },
            seconds(10));
        if (!held)
            Note(label + ": the line ends at column " + std::to_string(seen) + ", not " +
                 std::to_string(column));
        return held;
    }
};

TEST_F(GripScenario, GripCoordinates) {
    QImage screen;
    ASSERT_TRUE(OpenSelectLines(&screen));
    const int magentaRow = BusiestRow(screen, Area(), kMagenta);
    const QRect magenta = BoxOfColour(screen, Band(magentaRow), kMagenta);
    ASSERT_TRUE(magenta.isValid());
    const double perUnit = magenta.width() / 3.0; // the line runs from x 1 to x 4
    ASSERT_GT(perUnit, 10);

    desktop.Click(magenta.center().x(), magentaRow);
    ASSERT_TRUE(Expect("the magenta line selected", [&](const QImage& s) {
        return CountColour(s, Band(magentaRow), kMagenta) == 0 && CountColour(s, Band(magentaRow), kRed) > 20;
    }));
    ASSERT_TRUE(ChooseMenuItem("Edit", "Show Control Points"));
    // A click on nothing takes the selection down; the control points stay shown.
    desktop.Click(magenta.left() - int(perUnit), magentaRow + int(perUnit / 2));
    ASSERT_TRUE(Expect("the selection taken down",
                       [&](const QImage& s) { return CountColour(s, Band(magentaRow), kRed) == 0; }));

    desktop.Click(magenta.right(), magentaRow);
    std::string read;
    EXPECT_TRUE(WaitUntil(
        [&] {
            read = JoinWords(ReadPromptBar());
            // The three fields, under their labels X:, Y: and Z:, hold the vertex's coordinates.
            return Reads(read, "4 2 0");
        },
        seconds(10)))
        << read;

    ASSERT_TRUE(TypeIntoField("X:", "5"));
    EXPECT_TRUE(ExpectRightEnd("the end moved to x 5", magentaRow, magenta.right() + int(perUnit), 4));
    // One step, which the Edit menu's Undo item names (the prompt bar's field has the keys now).
    ASSERT_TRUE(ChooseMenuItem("Edit", "Move Point"));
    EXPECT_TRUE(ExpectRightEnd("the move undone", magentaRow, magenta.right(), 4));
}
