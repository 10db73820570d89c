// A drawing whose work layer holds a red line and a next-layer button below it, and whose hidden second
// layer holds a blue line, is opened; with the point tool, a Ctrl click on the button is an ordinary point
// and leaves the layers as they were, and a plain click on it makes the second layer the work layer,
// which shows its blue line.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>

using namespace Acceptance;

TEST_F(ConeScenario, LayerButtonClick) {
    const std::string drawing = FilesFolder() + "/buttons.mvu";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Model/LayerButton.mvu", QString::fromStdString(drawing)));
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    ASSERT_TRUE(OpenFile(drawing));
    QImage screen;
    ASSERT_TRUE(WaitForScreen(
        "the red line", [&](const QImage& s) { return CountColour(s, Area(), kRed) > 400; }, seconds(15),
        &screen));
    // The red line (longer than the red axis) lies at y 1, the button (a black frame round its text) at (0,
    // -1) and the hidden blue line at y -2: the button's distance from the line gives the scale.
    const int row = BusiestRow(screen, Area(), kRed);
    const QRect below(Area().left() + 80, row + 10, Area().width() - 80, Area().bottom() - row - 10);
    const QRect frame = BoxOfColour(screen, below, qRgb(0, 0, 0), 40);
    ASSERT_TRUE(frame.isValid() && frame.width() > 20) << "no layer button below the red line";
    const QPoint button = frame.center();
    const int perUnit = (button.y() - row) / 2;
    const QRect blueBand(Area().left() + 80, row + 3 * perUnit - 8, Area().width() - 80, 17);
    ASSERT_LT(blueBand.bottom(), Area().bottom());
    EXPECT_EQ(CountColour(screen, blueBand, kBlue), 0) << "the hidden layer shows";

    ASSERT_TRUE(PickFromFlyout({"POINT", "POINT_ALONG_CURVE", "POINT_ALONG_SURFACE"}, "POINT"));
    ASSERT_TRUE(WaitForPrompt("point goes"));
    desktop.Glide(button.x() + 20, button.y() + 5);
    desktop.HoldModifiers(Control, true);
    desktop.Click(button.x() + 20, button.y() + 5);
    desktop.HoldModifiers(Control, false);
    desktop.MoveTo(Area().right() - 30, Area().top() + 30);
    EXPECT_FALSE(WaitForScreen(
        "a Ctrl click changes no layer",
        [&](const QImage& s) { return CountColour(s, blueBand, kBlue) > 20; }, seconds(3)))
        << "the Ctrl click stepped the work layer";

    desktop.Glide(button.x() - 20, button.y() - 5);
    desktop.Click(button.x() - 20, button.y() - 5);
    desktop.MoveTo(Area().right() - 30, Area().top() + 30);
    EXPECT_TRUE(WaitForScreen(
        "the next layer made the work layer",
        [&](const QImage& s) { return CountColour(s, blueBand, kBlue) > 20; }, seconds(10)))
        << "a click on the button did not make the hidden layer the work layer";
}
