// File > Open of a BMP picture asks for a point, and a click in the drawing window places the picture
// there; Edit > Undo takes it away and Edit > Redo brings it back; the drawing saved, the program ended
// and started again with the file shows the picture again.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>
#include <QFileInfo>

using namespace Acceptance;

namespace {

// The picture's one colour, and how many of its 64 x 48 pixels must show.
const QRgb kPictureColour = qRgb(230, 30, 190);
constexpr int kPicturePixels = 64 * 48;

} // namespace

TEST_F(ConeScenario, OpenPicture) {
    const std::string picture = FilesFolder() + "/picture.bmp";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Drafting/pil-64x48.bmp", QString::fromStdString(picture)));
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    auto shown = [&](const QImage& screen) { return CountColour(screen, Area(), kPictureColour, 12); };
    // The placement asks for the picture's corner on the prompt bar; a click before that goes elsewhere.
    auto asksForCorner = [&] { return WaitForPrompt("corner"); };

    const QPoint middle = Area().center();
    ASSERT_TRUE(OpenFile(picture));
    ASSERT_TRUE(asksForCorner()) << "File > Open of a picture asks for no point";
    desktop.Click(middle.x(), middle.y());
    int count = 0;
    ASSERT_TRUE(WaitForScreen(
        "the picture placed", [&](const QImage& s) { return (count = shown(s)) > kPicturePixels * 9 / 10; },
        seconds(10)))
        << "after File > Open of the picture and a click, " << count << " of its pixels show";
    // Placed with its top-left corner at the click.
    const QImage placed = desktop.Grab();
    EXPECT_GT(CountColour(placed, QRect(middle.x() + 2, middle.y() + 2, 60, 44), kPictureColour, 12),
              60 * 44 * 9 / 10);

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitForScreen(
        "the picture undone", [&](const QImage& s) { return (count = shown(s)) == 0; }, seconds(10)))
        << "after Edit > Undo " << count << " pixels of the picture still show";
    ASSERT_TRUE(ChooseMenuItem("Edit", "Shift+Z"));
    EXPECT_TRUE(WaitForScreen(
        "the picture redone", [&](const QImage& s) { return (count = shown(s)) > kPicturePixels * 9 / 10; },
        seconds(10)))
        << "after Edit > Redo " << count << " pixels of the picture show";

    const std::string drawing = FilesFolder() + "/picture.mvu";
    ASSERT_TRUE(SaveAs(drawing));
    ASSERT_TRUE(ChooseMenuItem("File", "Exit"));
    int exitCode = -1;
    ASSERT_TRUE(WaitForExit(Program(), seconds(15), &exitCode)) << "the program still runs after File > Exit";

    ASSERT_TRUE(StartAndWait({drawing}));
    ASSERT_TRUE(FindDrawingArea());
    EXPECT_TRUE(WaitForScreen(
        "the picture reopened", [&](const QImage& s) { return (count = shown(s)) > kPicturePixels * 9 / 10; },
        seconds(10)))
        << "the reopened drawing shows " << count << " pixels of the picture";
}
