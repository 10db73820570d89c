// A red cube drawing is exported through File > Export as BMP and as JPG: Debian's python3-pil opens both
// files at one size, and each is the drawing window's own picture: the cube's red takes the same box in
// the file as on the screen, and where the main tool bar stands over the drawing on the screen the file
// holds the drawing's background (nothing lay over the window as it was captured). File > New, then
// File > Import of the BMP into the current drawing: the picture shows at the drawing's origin one file
// pixel to a screen pixel, its cube as large as the first; one Undo takes it away and Redo brings it back;
// saved and opened again, the drawing holds the picture and shows it the same.
#include "Acceptance/Driver/ConeScenario.h"
#include "Acceptance/Driver/Processes.h"

#include <QFile>
#include <QImage>

#include <cstdlib>
#include <sstream>

using namespace Acceptance;

namespace {

// The width and height python3-pil reads from a picture file; false when it cannot open it.
bool PilPictureSize(const std::string& path, int* width, int* height) {
    std::string output;
    if (!RunTool({"/usr/bin/python3", "-I", "-c",
                  "import sys; from PIL import Image; im = Image.open(sys.argv[1]); im.load(); "
                  "print(im.size[0], im.size[1])",
                  path},
                 output))
        return false;
    std::istringstream in(output);
    return bool(in >> *width >> *height);
}

} // namespace

TEST_F(ConeScenario, PictureExportAndImport) {
    const std::string drawing = FilesFolder() + "/cube.mvu";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Solids/RedCube.mvu", QString::fromStdString(drawing)));
    ASSERT_TRUE(StartAndWait({drawing}) && FindDrawingArea());
    QImage still;
    ASSERT_TRUE(WaitForStillCone("the cube settled", &still));
    // Zoomed out until the whole cube shows well inside the window.
    const QRect filled = BoxOfReds(still, Area());
    for (int i = 0; i < 3; ++i)
        desktop.Click(filled.center().x(), filled.center().y(), WheelAway);
    ASSERT_TRUE(WaitForScreen(
        "the cube zoomed out",
        [&](const QImage& s) {
            const QRect box = BoxOfReds(s, Area());
            return box.width() > 60 && box.width() < filled.width() / 2;
        },
        seconds(20)));
    ASSERT_TRUE(WaitForStillCone("the smaller cube settled", &still));
    // The cube's top face, seen from above: one shade of red, which the red world axis is not.
    const QRect reds = BoxOfReds(still, Area());
    const QRgb face = CommonColour(
        still, reds.adjusted(reds.width() / 4, reds.height() / 4, -reds.width() / 4, -reds.height() / 4));
    const QRect cubeOnScreen = BoxOfColour(still, Area(), face, 6);
    ASSERT_GT(cubeOnScreen.width(), 50) << "the red cube shows";
    const QRgb background = CommonColour(still, QRect(Area().topLeft(), QSize(80, 80)));
    TopWindow bar;
    ASSERT_TRUE(FindToolBar(&bar));

    for (const char* format : {"BMP", "JPG"}) {
        SCOPED_TRACE(format);
        const bool bmp = std::string(format) == "BMP";
        const std::string path = FilesFolder() + (bmp ? "/cube.bmp" : "/cube.jpg");
        ASSERT_TRUE(TransferThroughTable("Export", format, path));
        TopWindow back;
        EXPECT_TRUE(WaitUntil([&] { return FindToolBar(&back); }, seconds(10)))
            << "the tool bar hidden for the capture did not come back";
        int width = 0, height = 0;
        ASSERT_TRUE(WaitUntil([&] { return PilPictureSize(path, &width, &height); }, seconds(20)))
            << "python3-pil does not open " << path;
        QImage picture(QString::fromStdString(path));
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.width(), width);
        EXPECT_EQ(picture.height(), height);
        // The window's picture: the cube's box lies where it lies on the screen, shifted by the window's
        // place, and is as large (JPG blurs its edges by a pixel or two).
        const int tolerance = bmp ? 1 : 3;
        const QRect cubeInFile = BoxOfColour(picture, picture.rect(), face, bmp ? 6 : 16);
        EXPECT_NEAR(cubeInFile.width(), cubeOnScreen.width(), tolerance);
        EXPECT_NEAR(cubeInFile.height(), cubeOnScreen.height(), tolerance);
        const QPoint windowOrigin = cubeOnScreen.topLeft() - cubeInFile.topLeft();
        EXPECT_LE(windowOrigin.x(), bar.frame.left() + 4) << "the window starts under the tool bar";
        EXPECT_GT(width, Area().width()) << "the whole window";
        // Where the tool bar covers the window on the screen, the file shows the drawing's background.
        int covered = 0, clear = 0;
        for (int y = bar.frame.top() + 10; y < bar.frame.bottom() - 10; y += 7)
            for (int x = bar.frame.left() + 4; x < bar.frame.right() - 4; x += 5) {
                const QPoint inFile = QPoint(x, y) - windowOrigin;
                if (!picture.rect().contains(inFile))
                    continue;
                ++covered;
                clear += ColourNear(picture.pixel(inFile), background, bmp ? 2 : 12) ? 1 : 0;
            }
        ASSERT_GT(covered, 500) << "the tool bar stands over the window";
        EXPECT_GE(clear, covered * 98 / 100) << "under the tool bar the file shows the background";
    }

    // Into a new drawing: the picture at the origin, one pixel to a pixel.
    ASSERT_TRUE(ChooseMenuItem("File", "New"));
    ASSERT_TRUE(WaitForScreen(
        "a new empty drawing", [&](const QImage& s) { return BoxOfColour(s, Area(), face, 6).isEmpty(); },
        seconds(20)));
    // The drawing's origin on the screen: where the world axes, the green Y and the red X, meet.
    const QImage empty = desktop.Grab();
    const QRect yAxis = BoxOfColour(empty, Area(), qRgb(0, 160, 0), 10);
    const QRect xAxis = BoxOfColour(empty, Area(), qRgb(255, 0, 0), 10);
    ASSERT_GT(yAxis.height(), 40);
    ASSERT_GT(xAxis.width(), 40);
    const QPoint origin(xAxis.left(), yAxis.bottom());
    const std::string bmp = FilesFolder() + "/cube.bmp";
    const QRect cubeInPicture =
        BoxOfColour(QImage(QString::fromStdString(bmp)), QRect(0, 0, 4000, 4000), face, 6);
    ASSERT_TRUE(TransferThroughTable("Import", "BMP", bmp));
    // The picture's top left corner at the origin, one pixel to a pixel: its cube where the file has it
    // from that corner (as much of it as the window shows).
    const QRect expected = cubeInPicture.translated(origin).intersected(Area());
    QRect imported;
    const auto cubeAgain = [&](const QImage& s) {
        imported = BoxOfColour(s, Area(), face, 6);
        return !expected.isEmpty() && std::abs(imported.left() - expected.left()) <= 1 &&
               std::abs(imported.top() - expected.top()) <= 1 &&
               std::abs(imported.right() - expected.right()) <= 1 &&
               std::abs(imported.bottom() - expected.bottom()) <= 1;
    };
    EXPECT_TRUE(WaitForScreen("the imported picture", cubeAgain, seconds(20)))
        << "the picture's cube shows at " << imported.left() << "," << imported.top() << " "
        << imported.width() << "x" << imported.height() << ", expected at " << expected.left() << ","
        << expected.top() << " " << expected.width() << "x" << expected.height() << " from the origin "
        << origin.x() << "," << origin.y();
    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitForScreen(
        "the import undone", [&](const QImage& s) { return BoxOfColour(s, Area(), face, 6).isEmpty(); },
        seconds(20)));
    ASSERT_TRUE(ChooseMenuItem("Edit", "Shift+Z"));
    EXPECT_TRUE(WaitForScreen("the import redone", cubeAgain, seconds(20)));

    const std::string saved = FilesFolder() + "/picture.mvu";
    ASSERT_TRUE(SaveAs(saved));
    std::vector<EntityContents> entities;
    ASSERT_TRUE(ReadDrawingContents(saved, &entities));
    ASSERT_EQ(entities.size(), 1u);
    EXPECT_EQ(entities[0].kind, 26) << "a picture";
    ASSERT_TRUE(OpenFile(saved));
    EXPECT_TRUE(WaitForScreen("the picture opened again", cubeAgain, seconds(20)));
}
