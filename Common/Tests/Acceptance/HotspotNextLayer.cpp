// A drawing whose work layer holds a red line with a next-layer hotspot at its middle, and whose second
// layer holds a blue line, is opened; a click in the hotspot's box while the cone tool asks for a point
// makes the second layer the isolated work layer (the red line goes, the blue one stays) and ends the
// cone tool instead of taking the point.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>

using namespace Acceptance;

TEST_F(ConeScenario, HotspotNextLayer) {
    const std::string drawing = FilesFolder() + "/hotspot.mvu";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Model/HotspotLayers.mvu", QString::fromStdString(drawing)));
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    ASSERT_TRUE(OpenFile(drawing));

    QImage screen;
    ASSERT_TRUE(WaitForScreen(
        "both layers shown",
        [&](const QImage& s) {
            return CountColour(s, Area(), kRed) > 20 && CountColour(s, Area(), kBlue) > 20;
        },
        seconds(10), &screen));
    // The hotspot's box sits on the red line (the work plane's red axis shares the colour, on a shorter
    // row): its dark frame and label are what is black on that row.
    const int row = BusiestRow(screen, Area(), kRed);
    const QRect box =
        BoxOfColour(screen, QRect(Area().left(), row - 12, Area().width(), 25), qRgb(0, 0, 0), 60);
    ASSERT_TRUE(box.isValid() && box.width() > 10) << "no hotspot box on the red line's row " << row;
    const QPoint hotspot = box.center();
    Note("hotspot box at " + std::to_string(box.left()) + ".." + std::to_string(box.right()) + ", " +
         std::to_string(box.top()) + ".." + std::to_string(box.bottom()));

    ASSERT_TRUE(PickFromFlyout({"SPHERE_1PT", "CONEUIO_3PT", "CONEUIO_2PT", "CONEUIO_1PT"}, "CONEUIO_3PT"));
    ASSERT_TRUE(WaitForPrompt("Cone"));

    desktop.Click(hotspot.x(), hotspot.y());
    const QRect lineRow(Area().left(), row - 3, Area().width(), 7);
    int redLeft = -1, blueLeft = -1;
    EXPECT_TRUE(WaitForScreen(
        "the next layer isolated",
        [&](const QImage& s) {
            redLeft = CountColour(s, lineRow, kRed);
            blueLeft = CountColour(s, Area(), kBlue);
            return redLeft == 0 && blueLeft > 20;
        },
        seconds(10)))
        << redLeft << " red pixels left on the line's row and " << blueLeft << " blue pixels";
    // The click ended the cone's input instead of being its first point: the cone tool, started again,
    // asks for the first corner, not the opposite one.
    std::string read;
    EXPECT_TRUE(WaitUntil(
        [&] {
            read = JoinWords(ReadPromptBar());
            return Reads(read, "first corner") && !Reads(read, "opposite corner");
        },
        seconds(10)))
        << read;
}
