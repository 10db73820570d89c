// A line by two clicks: picked from the Line flyout, its start and end clicked in the drawing window, it
// stays on the screen (shown in the attached colour, then in its own) and Ctrl+Z takes it away; drawn again,
// saved and opened in a new start, the drawing shows it. Escape after the first click leaves nothing.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFileInfo>

using namespace Acceptance;

namespace {

// The band round a row between two columns.
QRect Band(int left, int right, int row) {
    return QRect(left, row - 3, right - left, 7);
}

} // namespace

TEST_F(ConeScenario, LineRubberBand) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    const QRect area = Area();
    const QImage before = Look("before");
    ASSERT_TRUE(PickFromFlyout({"LINE_RUBBER_BAND", "LINE_POLYLINE", "LINE_MIDDLE"}, "LINE_RUBBER_BAND"));

    // Two clicks along a row: the line runs between them.
    const int row = area.top() + area.height() * 2 / 3;
    const int left = area.left() + area.width() / 4, right = area.left() + area.width() * 3 / 4;
    const QRect band = Band(left + 10, right - 10, row);
    desktop.Glide(left, row);
    desktop.Click(left, row);
    desktop.Glide(right, row);
    desktop.Click(right, row);
    QImage drawn;
    ASSERT_TRUE(WaitForScreen(
        "line drawn", [&](const QImage& s) { return CountChanged(before, s, band) > band.width() * 3 / 4; },
        seconds(10), &drawn))
        << "no line between the two clicks";

    // Escape after a first click: the rubber band goes and nothing is added.
    // The pointer ends off the first point's row, so the band slants: level with that point, the
    // horizontal tracking guide would lie over the band and hide it.
    const int otherRow = area.top() + area.height() / 3, drop = 60;
    const QRect otherBand(left + 30, otherRow + 5, right - left - 60, drop - 10);
    desktop.Glide(left, otherRow);
    desktop.Click(left, otherRow);
    desktop.Glide(right, otherRow + drop);
    EXPECT_TRUE(WaitForScreen(
        "rubber band follows",
        [&](const QImage& s) { return CountChanged(drawn, s, otherBand) > otherBand.width() / 2; },
        seconds(10)))
        << "no rubber band follows the pointer";
    desktop.Key("Escape");
    EXPECT_TRUE(WaitForScreen(
        "escaped",
        [&](const QImage& s) { return CountChanged(drawn, s, otherBand) < otherBand.width() / 20; },
        seconds(10)))
        << "Escape left the rubber band";

    // One undo step takes the line away.
    desktop.MoveTo(area.right() - 30, area.top() + 30);
    desktop.Key("z", Control);
    EXPECT_TRUE(WaitForScreen(
        "line undone", [&](const QImage& s) { return CountChanged(before, s, band) < 10; }, seconds(10)))
        << "Ctrl+Z left the line";
    // Drawn again (Escape ended the tool: it is picked again), saved, and the drawing opened in a new
    // start shows it.
    ASSERT_TRUE(PickFromFlyout({"LINE_RUBBER_BAND", "LINE_POLYLINE", "LINE_MIDDLE"}, "LINE_RUBBER_BAND"));
    desktop.Glide(left, row);
    desktop.Click(left, row);
    desktop.Glide(right, row);
    desktop.Click(right, row);
    ASSERT_TRUE(WaitForScreen(
        "line drawn again",
        [&](const QImage& s) { return CountChanged(before, s, band) > band.width() * 3 / 4; }, seconds(10)))
        << "no line after drawing it again";
    const std::string saved = FilesFolder() + "/line.mvu";
    ASSERT_TRUE(SaveAs(saved));
    EXPECT_GT(QFileInfo(QString::fromStdString(saved)).size(), 0);
    ASSERT_TRUE(ChooseMenuItem("File", "Exit"));
    ASSERT_TRUE(WaitForExit(Program(), seconds(15), nullptr)) << "the program still runs after File > Exit";
    ASSERT_TRUE(StartAndWait({saved}));
    ASSERT_TRUE(FindDrawingArea());
    EXPECT_TRUE(WaitForScreen(
        "line reopened",
        [&](const QImage& s) { return CountChanged(before, s, band) > band.width() * 3 / 4; }, seconds(15)))
        << "the reopened drawing shows no line";
}
