// The keys H and V drag a horizontal and a vertical construction line with the pointer: a click leaves
// the magenta line across the whole drawing where the pointer was, Ctrl+Z takes the last one away again,
// and Escape while a line follows the pointer leaves none. The line's context menu deletes them all.
#include "Acceptance/Driver/ConeScenario.h"

using namespace Acceptance;

namespace {

// The construction line's dotted pen leaves gaps: a line is there when at least a quarter of the band
// along it is magenta.
bool LineAlong(const QImage& screen, const QRect& band, int length) {
    return CountColour(screen, band, kMagenta, 40) > length / 4;
}

} // namespace

TEST_F(ConeScenario, ConstructionLineKeys) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    const QRect area = Area();
    ASSERT_EQ(CountColour(Look("before"), area, kMagenta, 40), 0) << "magenta before any construction line";

    // H, then the line follows the pointer down to the row where the click leaves it.
    const QPoint start = area.center();
    const int row = area.top() + area.height() * 3 / 4;
    desktop.MoveTo(start.x(), start.y());
    desktop.Type("H");
    desktop.Glide(start.x() + 20, row);
    desktop.Click(start.x() + 20, row);
    const QRect rowBand(area.left(), row - 3, area.width(), 7);
    EXPECT_TRUE(WaitForScreen(
        "horizontal line", [&](const QImage& s) { return LineAlong(s, rowBand, area.width()); }, seconds(10)))
        << "no horizontal construction line on the clicked row";

    // V, and a vertical line through the column of the click.
    const int column = area.left() + area.width() / 4;
    desktop.Type("V");
    desktop.Glide(column, area.center().y());
    desktop.Click(column, area.center().y());
    const QRect columnBand(column - 3, area.top(), 7, area.height());
    EXPECT_TRUE(WaitForScreen(
        "vertical line", [&](const QImage& s) { return LineAlong(s, columnBand, area.height()); },
        seconds(10)))
        << "no vertical construction line on the clicked column";

    // Each line is one undo step: Ctrl+Z takes the vertical one and keeps the horizontal one.
    desktop.MoveTo(area.right() - 30, area.top() + 30);
    desktop.Key("z", Control);
    QImage undone;
    EXPECT_TRUE(WaitForScreen(
        "vertical line undone",
        [&](const QImage& s) { return !LineAlong(s, columnBand.adjusted(0, 0, 0, -area.height() / 2), 0); },
        seconds(10), &undone))
        << "Ctrl+Z left the vertical construction line";
    EXPECT_TRUE(LineAlong(undone, rowBand, area.width())) << "Ctrl+Z also took the horizontal line";

    // Escape while the line follows the pointer (drawn inverted over the drawing): it goes, and nothing
    // is added.
    const int otherRow = area.top() + area.height() / 4;
    const QRect otherBand(area.left(), otherRow - 3, area.width(), 7);
    desktop.Type("H");
    desktop.Glide(start.x(), otherRow);
    EXPECT_TRUE(WaitForScreen(
        "line following the pointer",
        [&](const QImage& s) { return CountChanged(undone, s, otherBand) > area.width() / 4; }, seconds(10)))
        << "the line does not follow the pointer";
    desktop.Key("Escape");
    int left = 0;
    EXPECT_TRUE(WaitForScreen(
        "escaped",
        [&](const QImage& s) {
            left = CountChanged(undone, s, otherBand);
            return left < area.width() / 20;
        },
        seconds(10)))
        << "Escape left " << left << " changed pixels on the row of the following line";

    // Construction Lines > Delete All from the remaining line's own context menu.
    QRect frame;
    const std::vector<TextLine> items = RightClickMenu(QPoint(area.left() + area.width() / 3, row), &frame);
    ASSERT_TRUE(ChooseFromSubMenu(items, "Construction Lines", "Delete All"));
    EXPECT_TRUE(WaitForScreen(
        "all deleted", [&](const QImage& s) { return CountColour(s, area, kMagenta, 40) == 0; }, seconds(10)))
        << "Delete All left magenta in the drawing";
}
