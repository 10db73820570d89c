// Points along a curve: with the tool picked from the Point flyout, a click on a circle spreads five
// points evenly round it from its start; a count of 3 typed into the prompt bar then spreads three.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>

#include <cmath>

using namespace Acceptance;

TEST_F(ConeScenario, PointsAlongCurve) {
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
    // The orange circle from its top, bottom and right side: its left side may lie under the tool bar.
    const QRect box = BoxOfColour(shown, Area(), kOrange);
    ASSERT_GT(box.height(), 60);
    const double r = box.height() / 2.0 - 2, cy = box.top() + box.height() / 2.0, cx = box.right() - 2 - r;
    // The circle starts on its right and runs anticlockwise.
    auto at = [&](double degrees) {
        const double a = degrees * M_PI / 180;
        return QPoint(int(std::lround(cx + r * std::cos(a))), int(std::lround(cy - r * std::sin(a))));
    };
    auto around = [](const QPoint& p) { return QRect(p.x() - 8, p.y() - 8, 17, 17); };
    const QRgb background = shown.pixel(Area().right() - 40, Area().bottom() - 40);
    // Pixels that are neither the background nor the circle's orange: the point markers.
    auto markers = [&](const QImage& s, const QRect& region) {
        return CountOtherThan(s, region, background) - CountColour(s, region, kOrange);
    };
    ASSERT_TRUE(PickFromFlyout({"POINT", "POINT_ALONG_CURVE", "POINT_ALONG_SURFACE"}, "POINT_ALONG_CURVE"));
    ASSERT_TRUE(WaitForPrompt("curve"));

    const QPoint pick = at(330);
    desktop.Glide(pick.x(), pick.y());
    desktop.Click(pick.x(), pick.y());
    desktop.MoveTo(Area().right() - 30, Area().bottom() - 30);
    EXPECT_TRUE(WaitForScreen(
        "five points",
        [&](const QImage& s) {
            return markers(s, around(at(72))) > 4 && markers(s, around(at(144))) > 4 &&
                   markers(s, around(at(36))) < 2;
        },
        seconds(10)))
        << "no points every fifth of the way round the circle";

    ASSERT_TRUE(TypeIntoField("Points", "3"));
    desktop.MoveTo(Area().right() - 30, Area().bottom() - 30);
    EXPECT_TRUE(WaitForScreen(
        "three points",
        [&](const QImage& s) {
            return markers(s, around(at(120))) > 4 && markers(s, around(at(240))) > 4 &&
                   markers(s, around(at(72))) < 2 && markers(s, around(at(144))) < 2;
        },
        seconds(10)))
        << "a typed count of 3 did not leave points every third of the way round the circle";
}
