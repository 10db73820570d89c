// A double click on a line with the Select tool selects it and opens the Object Info dialog on it: the
// dialog names one entity and shows its Entity Data tab.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>

using namespace Acceptance;

TEST_F(ConeScenario, ObjectInfoDoubleClick) {
    const QRgb magenta = qRgb(255, 0, 255);
    const std::string drawing = FilesFolder() + "/select.mvu";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Model/SelectLines.mvu", QString::fromStdString(drawing)));
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    ASSERT_TRUE(OpenFile(drawing));
    QImage screen;
    ASSERT_TRUE(WaitForScreen(
        "the lines shown", [&](const QImage& s) { return CountColour(s, Area(), magenta) > 20; }, seconds(10),
        &screen));
    const int row = BusiestRow(screen, Area(), magenta);
    const QRect line = BoxOfColour(screen, QRect(Area().left(), row - 4, Area().width(), 9), magenta);
    ASSERT_TRUE(line.isValid());
    ASSERT_FALSE(desktop.FindWindow("Object Info")) << "the dialog is open before the double click";

    desktop.Glide(line.center().x(), row);
    desktop.DoubleClick(line.center().x(), row);
    TopWindow dialog;
    ASSERT_TRUE(WaitForWindow("Object Info", &dialog)) << "a double click on the line opened no Object Info";
    std::vector<TextLine> lines;
    EXPECT_TRUE(WaitUntil(
        [&] {
            lines = ReadText(desktop.Grab(), dialog.frame);
            return FindText(lines, "Entity Data") && FindText(lines, "Entity: 1");
        },
        seconds(10)))
        << JoinText(lines);
}
