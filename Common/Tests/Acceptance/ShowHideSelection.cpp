// The show/hide palette (Window > Attribute Palette, the Window menu's entry for it) on a drawing of
// coloured lines: the selected magenta line goes at once with the palette's Hide cell and Edit > Undo
// brings it back; hidden again, the Show cell shows it faded among the drawing's lines, and a click on
// the faded line shows it in its own colour.
#include "Acceptance/Driver/SelectLinesScenario.h"

using namespace Acceptance;

TEST_F(SelectLinesScenario, ShowHideSelection) {
    QImage screen;
    ASSERT_TRUE(OpenSelectLines(&screen));
    const int magentaRow = BusiestRow(screen, Area(), kMagenta);
    const int orangeRow = BusiestRow(screen, Area(), kOrange);
    const QRect magenta = BoxOfColour(screen, Band(magentaRow), kMagenta);
    ASSERT_TRUE(magenta.isValid());
    const QPoint onMagenta(magenta.center().x(), magentaRow);
    // The line fades a fifth of the way from the drawing's background.
    const QRgb background = screen.pixel(Area().left() + 5, Area().bottom() - 5);
    const auto fade = [&](int c, int bg) { return int(bg + 0.2 * (c - bg)); };
    const QRgb ghost =
        qRgb(fade(255, qRed(background)), fade(0, qGreen(background)), fade(255, qBlue(background)));

    ASSERT_TRUE(ChooseMenuItem("Window", "Attribute Palette"));
    // The palette floats over the frame: its cells are found by their icons.
    QPoint hide, show;
    ASSERT_TRUE(WaitUntil(
        [&] {
            const QImage now = desktop.Grab();
            return FindIcon(now, now.rect(), "HIDE", &hide, false) &&
                   FindIcon(now, now.rect(), "SHOW", &show, false);
        },
        seconds(10)))
        << "Window > Attribute Palette showed no Hide and Show cells";
    ASSERT_NE(hide, show);

    desktop.Click(onMagenta.x(), onMagenta.y());
    ASSERT_TRUE(Expect("the magenta line selected", [&](const QImage& s) {
        return CountColour(s, Band(magentaRow), kRed) > 20 && CountColour(s, Band(magentaRow), kMagenta) == 0;
    }));
    desktop.Click(hide.x(), hide.y());
    EXPECT_TRUE(Expect("the selection hidden at once", [&](const QImage& s) {
        return CountColour(s, Band(magentaRow), kRed) == 0 &&
               CountColour(s, Band(magentaRow), kMagenta) == 0 &&
               CountColour(s, Band(orangeRow), kOrange) > 20;
    })) << "Hide left the selected line on the screen";

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(Expect("the hiding undone", [&](const QImage& s) {
        return CountColour(s, Band(magentaRow), kMagenta) + CountColour(s, Band(magentaRow), kRed) > 20;
    })) << "Edit > Undo did not bring the hidden line back";

    // Hidden again with a pick, then shown faded and picked back.
    desktop.Click(hide.x(), hide.y());
    ASSERT_TRUE(WaitForPrompt("Pick the entities to hide"));
    desktop.Click(onMagenta.x(), onMagenta.y());
    ASSERT_TRUE(Expect("the picked line hidden", [&](const QImage& s) {
        return CountColour(s, Band(magentaRow), kMagenta) == 0 && CountColour(s, Band(magentaRow), kRed) == 0;
    })) << "a pick after Hide did not hide the line";
    desktop.Click(show.x(), show.y());
    EXPECT_TRUE(Expect("the hidden line faded", [&](const QImage& s) {
        return CountColour(s, Band(magentaRow), ghost, 12) > 20 &&
               CountColour(s, Band(magentaRow), kMagenta) == 0;
    })) << "Show did not fade the hidden line in";
    ASSERT_TRUE(WaitForPrompt("Pick a faded entity"));
    desktop.Click(onMagenta.x(), onMagenta.y());
    EXPECT_TRUE(Expect("the faded line shown", [&](const QImage& s) {
        return CountColour(s, Band(magentaRow), ghost, 12) == 0 &&
               CountColour(s, Band(magentaRow), kMagenta) + CountColour(s, Band(magentaRow), kRed) > 20;
    })) << "a click on the faded line did not show it";
}
