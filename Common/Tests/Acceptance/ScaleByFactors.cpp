// The scale tool by factors (the mode the user chose last time) on a drawn line chosen with Edit > Select
// All: with the three factors typed equal, the click on the base point first shows the box that says the
// scale is uniform, and once it is closed the line is twice as long, still starting at the base point.
#include "Acceptance/Driver/ConeScenario.h"

#include <QDir>
#include <QFile>

using namespace Acceptance;

namespace {

const QRgb kRed = qRgb(255, 0, 0); // the selection colour

} // namespace

TEST_F(ConeScenario, ScaleByFactors) {
    // The user scaled by factors last time: the tool starts in that mode.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(UserSettingsFolder())));
    QFile prompt(QString::fromStdString(UserSettingsFolder() + "/prompt.ini"));
    ASSERT_TRUE(prompt.open(QIODevice::WriteOnly));
    prompt.write("[xform_scale]\r\nCurMenuItem18=2\r\n");
    prompt.close();
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    const QImage before = Look("before");
    const QRect area(Area().left(), Area().center().y() + 40, Area().width(),
                     Area().bottom() - Area().center().y() - 40);
    const int length = Area().width() / 10;
    const int left = Area().left() + Area().width() / 5, row = Area().top() + Area().height() * 3 / 4;
    const QRect along(left + 10, row - 3, length - 20, 7);
    ASSERT_TRUE(PickFromFlyout({"LINE_RUBBER_BAND", "LINE_POLYLINE", "LINE_MIDDLE"}, "LINE_RUBBER_BAND"));
    desktop.Glide(left, row);
    desktop.Click(left, row);
    desktop.Glide(left + length, row);
    desktop.Click(left + length, row);
    ASSERT_TRUE(WaitForScreen(
        "line drawn", [&](const QImage& s) { return CountChanged(before, s, along) > along.width() * 3 / 4; },
        seconds(10)))
        << "no line between the two clicks";
    ASSERT_TRUE(ChooseMenuItem("Edit", "Select All"));
    ASSERT_TRUE(WaitForScreen(
        "the line selected", [&](const QImage& s) { return CountColour(s, area, kRed) > length / 2; },
        seconds(10)));

    ASSERT_TRUE(PickFromFlyout({"XLATE_MOVE", "ROTATE_3PTS", "ROTATE_ANGLE", "XFORM_SCALE", "XFORM_MIRROR"},
                               "XFORM_SCALE"));
    ASSERT_TRUE(WaitForPrompt("Scale X"));
    ASSERT_TRUE(TypeIntoField("Scale X:", "2", "Tab"));
    // Tab has moved on to the next field with its text selected.
    desktop.Type("2");
    desktop.Key("Tab");
    desktop.Type("2");
    desktop.Key("Return");
    std::this_thread::sleep_for(milliseconds(300));

    const std::set<unsigned long> beforeBox = WindowIds();
    desktop.Glide(left, row);
    desktop.Click(left, row);
    TopWindow box;
    ASSERT_TRUE(WaitForNewWindow(beforeBox, &box)) << "no box before the uniform scale";
    const std::vector<TextLine> said = ReadWindowText(box);
    EXPECT_TRUE(FindText(said, "uniform")) << JoinText(said);
    ASSERT_TRUE(DismissBox(box));

    const QRect doubled(left + length + 10, row - 3, length - 20, 7);
    EXPECT_TRUE(WaitForScreen(
        "scaled",
        [&](const QImage& s) {
            return CountColour(s, doubled, kRed) > doubled.width() * 3 / 4 &&
                   CountColour(s, along, kRed) > along.width() * 3 / 4;
        },
        seconds(10)))
        << "the line is not twice as long from the base point";
}
