// A shaded cone is selected and the Object Info dialog opened on it from the Window menu; on its Entity
// Data tab Red is chosen in the colour list and Apply turns the cone red. Edit > Undo gives the cone its
// colour back, Edit > Redo makes it red again, and the drawing saved, closed and opened again keeps the red
// cone.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFileInfo>

using namespace Acceptance;

namespace {

// Pixels of the region whose red stands far above their green and blue: a red shaded solid, in light
// and in shadow, and nothing of a grey, white or blue interface.
int CountReddish(const QImage& image, const QRect& region) {
    int count = 0;
    const QRect inside = region.intersected(QRect(image.offset(), image.size()));
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb pixel = image.pixel(QPoint(x, y) - image.offset());
            count += qRed(pixel) > 80 && qRed(pixel) > 2 * qGreen(pixel) + 30 &&
                     qRed(pixel) > 2 * qBlue(pixel) + 30;
        }
    return count;
}

} // namespace

TEST_F(ConeScenario, ObjectInfoApplyColour) {
    const int cone = MakeShadedCone();
    ASSERT_GT(cone, 0);
    const int redBefore = CountReddish(Look("cone in its own colour"), Area());
    ASSERT_LT(redBefore, cone / 10) << "the new cone is red already";

    // A double click on the Select tool's cell selects everything: the cone.
    TopWindow bar;
    QPoint cell;
    ASSERT_TRUE(FindToolBar(&bar));
    ASSERT_TRUE(FindIcon(desktop.Grab(), bar.frame, "SELECT_TOOL", &cell)) << "no Select tool cell";
    desktop.DoubleClick(cell.x(), cell.y());
    ASSERT_TRUE(WaitForPrompt("Select entities"));
    ASSERT_TRUE(ChooseMenuItem("Window", "Object Info"));
    TopWindow dialog;
    ASSERT_TRUE(WaitForWindow("Object Info", &dialog)) << "no Object Info window from the Window menu";
    std::vector<TextLine> lines;
    QRect tab;
    // The frame is taken again at every look: the cone's page widens the dialog, which then moves left to
    // stay on the screen.
    ASSERT_TRUE(WaitUntil(
        [&] {
            desktop.FindWindow("Object Info", &dialog);
            const QImage screen = desktop.Grab();
            lines = ReadText(screen, dialog.frame, true);
            // The status line is read as a line: word by word it is sometimes missed at the dialog's edge.
            return FindText(lines, "Data", &tab) && FindText(ReadText(screen, dialog.frame), "Entity:");
        },
        seconds(10)))
        << JoinWords(lines);
    // The cone's own page comes first: the colour is on the Entity Data tab.
    desktop.Click(tab.center().x(), tab.center().y());
    ASSERT_TRUE(WaitUntil(
        [&] {
            lines = ReadText(desktop.Grab(), dialog.frame);
            return FindText(lines, "Colour");
        },
        seconds(10)))
        << JoinText(lines);

    // The colour list lies right of its label: a click opens it and Red is clicked in it.
    QRect label;
    ASSERT_TRUE(FindLabel(dialog, "Colour", &label));
    ASSERT_TRUE(ClickBesideLabel(dialog, "Colour", 60));
    const QPoint list(label.right() + 60, label.center().y());
    QRect red;
    std::vector<TextLine> items;
    ASSERT_TRUE(WaitUntil(
        [&] {
            items = ReadText(desktop.Grab(), QRect(list.x() - 150, list.y() - 250, 300, 500), true);
            return FindText(items, "Red", &red) && FindText(items, "Magenta");
        },
        seconds(10)))
        << "the colour list shows: " << JoinText(items);
    desktop.Click(red.center().x(), red.center().y());

    ASSERT_TRUE(WaitUntil(
        [&] {
            lines = ReadText(desktop.Grab(), dialog.frame);
            return FindText(lines, "Colour | Red") || FindText(lines, "Colour Red");
        },
        seconds(10)))
        << JoinText(lines);
    ClickObjectInfoApply(dialog);

    int red1 = 0;
    EXPECT_TRUE(WaitForScreen(
        "applied red", [&](const QImage& s) { return (red1 = CountReddish(s, Area())) > cone / 2; },
        seconds(10)))
        << "after Apply " << red1 << " pixels of the drawing are red; the cone has " << cone;

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    int undone = 0;
    EXPECT_TRUE(WaitForScreen(
        "undone", [&](const QImage& s) { return (undone = CountReddish(s, Area())) < cone / 10; },
        seconds(10)))
        << "after Edit > Undo " << undone << " pixels are still red";
    ASSERT_TRUE(ChooseMenuItem("Edit", "Shift+Z"));
    int redone = 0;
    EXPECT_TRUE(WaitForScreen(
        "redone", [&](const QImage& s) { return (redone = CountReddish(s, Area())) > cone / 2; },
        seconds(10)))
        << "after Edit > Redo " << redone << " pixels are red";

    const std::string path = FilesFolder() + "/red.mvu";
    ASSERT_TRUE(SaveAs(path));
    ASSERT_TRUE(ChooseMenuItem("File", "Exit"));
    int exitCode = -1;
    ASSERT_TRUE(WaitForExit(Program(), seconds(15), &exitCode)) << "the program still runs after File > Exit";
    ASSERT_TRUE(StartAndWait({path}));
    ASSERT_TRUE(FindDrawingArea());
    int reopened = 0;
    EXPECT_TRUE(WaitForScreen(
        "reopened", [&](const QImage& s) { return (reopened = CountReddish(s, Area())) > cone / 2; },
        seconds(15)))
        << "the reopened drawing shows " << reopened << " red pixels";
}
