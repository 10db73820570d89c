// The selection mask palette (Window > Selection Mask) on a drawing of coloured lines: with the mask
// cleared nothing can be picked while the palette is open; once the palette is closed again every line
// can be picked as before.
#include "Acceptance/Driver/SelectLinesScenario.h"

using namespace Acceptance;

TEST_F(SelectLinesScenario, SelectionMaskClear) {
    QImage screen;
    ASSERT_TRUE(OpenSelectLines(&screen));
    const int magentaRow = BusiestRow(screen, Area(), kMagenta);
    const QRect magenta = BoxOfColour(screen, Band(magentaRow), kMagenta);
    ASSERT_TRUE(magenta.isValid());

    const std::set<unsigned long> before = WindowIds();
    ASSERT_TRUE(ChooseMenuItem("Window", "Selection Mask"));
    TopWindow palette;
    ASSERT_TRUE(WaitForNewWindow(before, &palette)) << "Window > Selection Mask showed no palette";
    std::vector<TextLine> words;
    QRect clear;
    ASSERT_TRUE(WaitUntil(
        [&] {
            words = ReadText(desktop.Grab(palette.frame), palette.frame, true);
            return FindText(words, "Clear", &clear);
        },
        seconds(10)))
        << "the palette reads no Clear button: " << JoinText(words);
    desktop.Click(clear.center().x(), clear.center().y());

    desktop.Click(magenta.center().x(), magentaRow);
    EXPECT_FALSE(WaitForScreen(
        "a masked line picked", [&](const QImage& s) { return CountColour(s, Band(magentaRow), kRed) > 20; },
        seconds(3)))
        << "a click picked a line with the mask cleared";

    ASSERT_TRUE(ChooseMenuItem("Window", "Selection Mask"));
    desktop.Click(magenta.center().x(), magentaRow);
    EXPECT_TRUE(Expect("the line picked with the palette closed", [&](const QImage& s) {
        return CountColour(s, Band(magentaRow), kRed) > 20 && CountColour(s, Band(magentaRow), kMagenta) == 0;
    })) << "with the palette closed the line still could not be picked";
}
