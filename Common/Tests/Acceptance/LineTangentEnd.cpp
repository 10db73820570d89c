// A line dragged off a circle along its edge: with the rubber-band line tool, the user presses on the
// circle's upper right and drags away along the circle, then out to the right above it; the line's first
// end slides round to the circle's top, where the line touches it, instead of staying where the press was.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>

#include <cmath>

using namespace Acceptance;

TEST_F(ConeScenario, LineTangentEnd) {
    const std::string drawing = FilesFolder() + "/curves.mvu";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Model/CircleArc.mvu", QString::fromStdString(drawing)));
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    ASSERT_TRUE(OpenFile(drawing));
    ASSERT_TRUE(ChooseMenuItem("View", "Zoom to Fit"));
    QImage shown;
    ASSERT_TRUE(WaitForScreen(
        "the circle shown", [&](const QImage& s) { return CountColour(s, Area(), kOrange) > 100; },
        seconds(15), &shown));
    // The orange circle: its centre and radius in pixels (its line is 5 pixels wide), from its top, bottom
    // and right side: its left side may lie under the tool bar.
    const QRect box = BoxOfColour(shown, Area(), kOrange);
    ASSERT_GT(box.height(), 60);
    const double r = box.height() / 2.0 - 2, cy = box.top() + box.height() / 2.0, cx = box.right() - 2 - r;
    auto at = [&](double dx, double dy) {
        return QPoint(int(std::lround(cx + dx * r)), int(std::lround(cy + dy * r)));
    };
    ASSERT_TRUE(PickFromFlyout({"LINE_RUBBER_BAND", "LINE_POLYLINE", "LINE_MIDDLE"}, "LINE_RUBBER_BAND"));
    const QImage before = Look("before the line");

    // Pressed on the circle half-way between its right and its top, dragged a little along the circle
    // (down and to the right), then out above the circle's right: the line touches the circle at its top.
    const QPoint press = at(std::sqrt(0.5), -std::sqrt(0.5));
    desktop.Glide(press.x(), press.y());
    desktop.Press();
    desktop.Glide(press.x() + 40, press.y() + 40, 30);
    const QPoint end = at(3, -1.3);
    desktop.Glide(end.x(), end.y(), 30);
    desktop.Release();
    desktop.Glide(Area().right() - 30, Area().bottom() - 30);

    // Left of where the press was, just above the circle: the touching line passes there, a line from
    // the pressed point would not.
    const QPoint left = at(0.2, -1.2), right = at(0.5, -1.0);
    const QRect aboveTop(left.x(), left.y(), right.x() - left.x(), right.y() - 3 - left.y());
    ASSERT_GT(aboveTop.width(), 10);
    EXPECT_TRUE(WaitForScreen(
        "the line touches the circle at its top",
        [&](const QImage& s) { return CountChanged(before, s, aboveTop) > aboveTop.width() / 2; },
        seconds(10)))
        << "no line runs over the circle's top";
    // Nothing was drawn from the pressed point towards the end.
    const QPoint pressedFrom = at(0.75, -0.86), pressedTo = at(1.2, -0.7);
    const QRect fromPress(pressedFrom.x(), pressedFrom.y(), pressedTo.x() - pressedFrom.x(),
                          pressedTo.y() - pressedFrom.y());
    EXPECT_LT(CountChanged(before, desktop.Grab(), fromPress), 5)
        << "a line still starts at the pressed point";
}
