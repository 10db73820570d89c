// Cut and Paste from the Edit menu on a drawing of coloured lines: the selected magenta line goes with
// Cut, Paste puts it back where it was (selected, so in the selection colour red), and Undo takes the
// paste and then the cut back.
#include "Acceptance/Driver/SelectLinesScenario.h"

#include <cstdlib>

using namespace Acceptance;

class CutPasteScenario : public SelectLinesScenario {};

TEST_F(CutPasteScenario, CutAndPaste) {
    QImage screen;
    ASSERT_TRUE(OpenSelectLines(&screen));
    const int magentaRow = BusiestRow(screen, Area(), kMagenta);
    const QRect magenta = BoxOfColour(screen, Band(magentaRow), kMagenta);
    ASSERT_TRUE(magenta.isValid());
    const int length = CountColour(screen, Band(magentaRow), kMagenta);

    desktop.Click(magenta.center().x(), magentaRow);
    ASSERT_TRUE(Expect("the magenta line selected", [&](const QImage& s) {
        return CountColour(s, Band(magentaRow), kMagenta) == 0 && CountColour(s, Band(magentaRow), kRed) > 20;
    }));

    ASSERT_TRUE(ChooseMenuItem("Edit", "Cut"));
    EXPECT_TRUE(Expect("the line cut", [&](const QImage& s) {
        return CountColour(s, Band(magentaRow), kMagenta) == 0 &&
               CountColour(s, Band(magentaRow), kRed) == 0 && CountColour(s, Area(), kOrange) > 20;
    }));

    // Pasted in place: the copy lies where the line was, selected.
    ASSERT_TRUE(ChooseMenuItem("Edit", "Paste"));
    EXPECT_TRUE(Expect("the line pasted in place", [&](const QImage& s) {
        const QRect red = BoxOfColour(s, Band(magentaRow), kRed);
        return red.isValid() && std::abs(red.left() - magenta.left()) <= 2 &&
               std::abs(red.right() - magenta.right()) <= 2;
    }));

    desktop.Key("z", Control);
    EXPECT_TRUE(Expect("the paste undone", [&](const QImage& s) {
        return CountColour(s, Band(magentaRow), kMagenta) == 0 && CountColour(s, Band(magentaRow), kRed) == 0;
    }));
    desktop.Key("z", Control);
    EXPECT_TRUE(Expect("the cut undone", [&](const QImage& s) {
        return CountColour(s, Band(magentaRow), kMagenta) + CountColour(s, Band(magentaRow), kRed) >
               length / 2;
    }));
}
