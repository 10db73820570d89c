// Parallels and double lines from the Line flyout: a press on a drawn line dragged down leaves a parallel
// where the button goes up; three double-line clicks and Escape leave the clicked path with a second path
// beside it, which one Edit > Undo takes away whole and Edit > Redo brings back. Saved and opened again,
// the drawing shows the line, its parallel and the double line.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFileInfo>

using namespace Acceptance;

namespace {

const std::vector<std::string> kLineCells = {"LINE_RUBBER_BAND", "LINE_POLYLINE", "LINE_MIDDLE",
                                             "LINE_PARALLEL", "LINE_DOUBLE"};

// Changed pixels in the rows of the band from top to bottom, over the columns.
int BandChanged(const QImage& before, const QImage& screen, int left, int right, int top, int bottom) {
    return CountChanged(before, screen, QRect(left, top, right - left, bottom - top + 1));
}

} // namespace

TEST_F(ConeScenario, ParallelAndDoubleLines) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    const QRect area = Area();
    const QImage before = Look("before");

    // A line along the upper row.
    ASSERT_TRUE(PickFromFlyout(kLineCells, "LINE_RUBBER_BAND"));
    const int row = area.top() + area.height() / 5;
    const int left = area.left() + area.width() / 4, right = area.left() + area.width() * 3 / 4;
    const QRect band(left + 20, row - 3, right - left - 40, 7);
    desktop.Glide(left, row);
    desktop.Click(left, row);
    desktop.Glide(right, row);
    desktop.Click(right, row);
    ASSERT_TRUE(WaitForScreen(
        "line drawn", [&](const QImage& s) { return CountChanged(before, s, band) > band.width() * 3 / 4; },
        seconds(10)))
        << "no line between the two clicks";

    // Pressed on the line and dragged 60 pixels down: the parallel stays there.
    ASSERT_TRUE(PickFromFlyout({"LINE_RUBBER_BAND"}, "LINE_PARALLEL"));
    ASSERT_TRUE(WaitForPrompt("parallel"));
    const int middle = (left + right) / 2, drop = 60;
    desktop.Glide(middle, row);
    desktop.Press();
    desktop.Glide(middle, row + drop / 2, 4);
    desktop.Glide(middle, row + drop, 4);
    // The button goes up once the tool's preview has followed the drag there.
    const QRect parallel(left + 30, row + drop - 4, right - left - 60, 9);
    const bool followed = WaitForScreen(
        "parallel dragged",
        [&](const QImage& s) { return CountChanged(before, s, parallel) > parallel.width() * 3 / 4; },
        seconds(10));
    desktop.Release();
    ASSERT_TRUE(followed) << "no preview of the parallel followed the drag";
    ASSERT_TRUE(WaitForScreen(
        "parallel made",
        [&](const QImage& s) { return CountChanged(before, s, parallel) > parallel.width() * 3 / 4; },
        seconds(10)))
        << "no parallel where the drag ended";

    // A double line along an L in the lower half, ended with Escape.
    // The double-line icon looks much like the parallel's: its cell is found as the one after the
    // parallel's, the flyout's cells being evenly spaced from the rubber band's on.
    const QRect toolBar(0, area.top(), area.left(), area.height());
    QPoint cell;
    ASSERT_TRUE(FindIcon(desktop.Grab(), toolBar, "LINE_PARALLEL", &cell, true));
    desktop.MoveTo(cell.x(), cell.y());
    desktop.Press();
    const QRect flyoutRow(cell.x() + 8, cell.y() - 30, area.width() / 2, 60);
    QPoint rubberBand, parallelCell;
    const bool shown = WaitForScreen(
        "line flyout",
        [&](const QImage& s) {
            return FindIcon(s, flyoutRow, "LINE_RUBBER_BAND", &rubberBand, false) &&
                   FindIcon(s, flyoutRow, "LINE_PARALLEL", &parallelCell, false) &&
                   parallelCell.x() > rubberBand.x();
        },
        seconds(5));
    if (!shown)
        desktop.Release();
    ASSERT_TRUE(shown) << "the Line flyout did not open";
    const int step = (parallelCell.x() - rubberBand.x()) / 3;
    desktop.Glide(parallelCell.x() + step, parallelCell.y());
    desktop.Release();
    ASSERT_TRUE(WaitForPrompt("double line"));
    const int pathRow = area.top() + area.height() * 3 / 5, pathBottom = area.top() + area.height() * 9 / 10;
    desktop.Glide(left, pathRow);
    desktop.Click(left, pathRow);
    desktop.WaitOutDoubleClick();
    desktop.Glide(right, pathRow);
    desktop.Click(right, pathRow);
    desktop.WaitOutDoubleClick();
    desktop.Glide(right, pathBottom);
    desktop.Click(right, pathBottom);
    desktop.WaitOutDoubleClick();
    desktop.Key("Escape");
    // The path, and beside its top segment a second line within 40 pixels on either side.
    auto doubled = [&](const QImage& s) {
        const int path = BandChanged(before, s, left + 40, right - 40, pathRow - 2, pathRow + 2);
        const int above = BandChanged(before, s, left + 40, right - 60, pathRow - 40, pathRow - 4);
        const int below = BandChanged(before, s, left + 40, right - 60, pathRow + 4, pathRow + 40);
        const int span = right - left - 100;
        return path > span * 3 / 4 && (above > span * 3 / 4 || below > span * 3 / 4);
    };
    QImage drawn;
    ASSERT_TRUE(WaitForScreen("double line", doubled, seconds(10), &drawn))
        << "no double line along the path";

    // Escape ends the double line, not the tool: it asks for the next one's start.
    ASSERT_TRUE(WaitForPrompt("start of the double line"));

    // One undo step takes all of it away; redo brings it back.
    ASSERT_TRUE(ClickToolBarIcon("SELECT_TOOL"));
    ASSERT_TRUE(WaitForPrompt("Select"));
    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitForScreen(
        "double line undone",
        [&](const QImage& s) {
            return BandChanged(before, s, left + 40, right - 40, pathRow - 40, pathRow + 40) < 10 &&
                   CountChanged(before, s, parallel) > parallel.width() * 3 / 4;
        },
        seconds(10)))
        << "Undo did not take the whole double line away, or took the parallel too";
    ASSERT_TRUE(ChooseMenuItem("Edit", "Shift+Z"));
    EXPECT_TRUE(WaitForScreen("double line redone", doubled, seconds(10))) << "Redo did not bring it back";

    const std::string saved = FilesFolder() + "/parallels.mvu";
    ASSERT_TRUE(SaveAs(saved));
    EXPECT_GT(QFileInfo(QString::fromStdString(saved)).size(), 0);
    ASSERT_TRUE(ChooseMenuItem("File", "Exit"));
    ASSERT_TRUE(WaitForExit(Program(), seconds(15), nullptr)) << "the program still runs after File > Exit";
    ASSERT_TRUE(StartAndWait({saved}));
    ASSERT_TRUE(FindDrawingArea());
    EXPECT_TRUE(WaitForScreen(
        "reopened",
        [&](const QImage& s) {
            return doubled(s) && CountChanged(before, s, parallel) > parallel.width() * 3 / 4 &&
                   CountChanged(before, s, band) > band.width() * 3 / 4;
        },
        seconds(15)))
        << "the reopened drawing does not show the line, its parallel and the double line";
}
