// The linear duplicate on a drawn line: 3 columns over a total of 2 and 2 rows over a total of 1 typed into
// its dialog leave five copies, the dialogs settings keep the per-column step of 1, and one Undo takes
// every copy away.
#include "Acceptance/Driver/SelectedLineScenario.h"

#include <QFile>
#include <QTextStream>

using namespace Acceptance;

namespace {

// The dialog's 284 by 265 layout, scaled to its window.
QPoint At(const TopWindow& dialog, int x, int y) {
    return QPoint(dialog.frame.left() + dialog.frame.width() * x / 284,
                  dialog.frame.top() + dialog.frame.height() * y / 265);
}

} // namespace

TEST_F(SelectedLineScenario, LinearDuplicateLine) {
    SelectedLine line;
    ASSERT_NO_FATAL_FAILURE(DrawAndSelectLine(8, 7, 8, &line));
    const QImage& before = line.before;
    const QRect& area = line.area;
    const QRect& along = line.along;
    const QImage& selected = line.selected;
    const int row = line.row;
    const int one = CountColour(selected, area, kRed);

    ASSERT_TRUE(PickFromFlyout({"XLATE_MOVE", "ROTATE_3PTS", "ROTATE_ANGLE", "XFORM_SCALE", "XFORM_MIRROR"},
                               "XLATE_ARRAY"));
    TopWindow dialog;
    ASSERT_TRUE(WaitForWindow("Linear Duplicate", &dialog)) << "the tool opened no dialog";
    // Its fields are typed into once it is painted: its labels read.
    std::vector<TextLine> shown;
    ASSERT_TRUE(WaitForWindowText(dialog, "Columns", &shown)) << "the dialog reads:\n" << JoinText(shown);
    auto type = [&](int x, int y, const std::string& text) {
        const QPoint field = At(dialog, x, y);
        desktop.Click(field.x(), field.y());
        desktop.Key("a", Control);
        desktop.Key("BackSpace");
        desktop.Type(text);
    };
    type(131, 35, "3");
    type(141, 64, "2");
    type(141, 88, "0");
    type(141, 113, "0");
    type(131, 160, "2");
    type(141, 189, "1");
    const QPoint ok = At(dialog, 92, 247);
    desktop.Click(ok.x(), ok.y());

    // Five copies, selected in place of the line; the rows go up the screen.
    const QRect above(Area().left(), Area().top(), Area().width(), row - 10 - Area().top());
    // The axis icon's X axis is drawn in the selection colour too.
    const int axis = CountColour(before, above, kRed);
    EXPECT_TRUE(WaitForScreen(
        "five copies",
        [&](const QImage& s) {
            return CountColour(s, Area(), kRed) > one * 4 && CountColour(s, above, kRed) > axis + one * 2 &&
                   CountChanged(before, s, along) > along.width() * 3 / 4;
        },
        seconds(10)))
        << "the dialog's columns and rows did not leave five copies";

    QFile settings(QString::fromStdString(UserSettingsFolder() + "/MvDialogs.ini"));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly)) << "no dialogs settings file";
    const QString text = QTextStream(&settings).readAll();
    const qsizetype section = text.indexOf("[Linear Duplicate]");
    ASSERT_GE(section, 0) << text.toStdString();
    const qsizetype key = text.indexOf("DeltaCol=", section);
    ASSERT_GE(key, 0) << text.toStdString();
    const QStringList step = text.mid(key + 9, text.indexOf('\n', key) - key - 9).trimmed().split(',');
    ASSERT_EQ(step.size(), 3) << text.toStdString();
    EXPECT_NEAR(step[0].toDouble(), 1.0, 1e-9);
    EXPECT_NEAR(step[1].toDouble(), 0.0, 1e-9);

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitForScreen(
        "copies undone",
        [&](const QImage& s) {
            return CountColour(s, above, kRed) < axis + one / 4 &&
                   CountChanged(before, s, along) > along.width() * 3 / 4;
        },
        seconds(10)))
        << "one Undo did not take every copy away";
}
