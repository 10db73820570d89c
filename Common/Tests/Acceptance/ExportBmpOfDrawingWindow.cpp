// File > Export as BMP with the tool bar floating over the drawing window: the picture on disk is the
// drawing window's own, reaching to the frame's lower right corner (within 4 pixels each way), where the
// tool bar lay it shows the drawing's background and nothing of the tool bar, and it shows the cone as the
// screen does (its pixels within a twentieth of the screen's count in the same place).
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>
#include <QImage>

#include <cmath>

using namespace Acceptance;

TEST_F(ConeScenario, ExportBmpOfDrawingWindow) {
    const int cone = MakeShadedCone();
    ASSERT_GT(cone, 0);
    TopWindow frame, bar;
    ASSERT_TRUE(WaitForFrame(&frame));
    ASSERT_TRUE(FindToolBar(&bar));
    // The screen to compare with is the settled one: a grab taken while the cone is still being drawn
    // places the picture wrongly.
    QImage shown;
    ASSERT_TRUE(WaitForStillCone("cone with the tool bar over the drawing", &shown));
    const ColourSpread onScreen = SpreadOfColour(shown, Area(), kRed);
    ASSERT_GT(onScreen.count, 100) << "no red outline of the selected cone on the screen";

    const std::string path = FilesFolder() + "/cone.bmp";
    ASSERT_TRUE(TransferThroughTable("Export", "BMP", path));
    // The picture is judged once the program has written all of it: the file's header gives the whole
    // file's size, and a file still being written loads too, with rows that no write has reached yet.
    QImage picture;
    ASSERT_TRUE(WaitUntil(
        [&] {
            QFile file(QString::fromStdString(path));
            if (!file.open(QIODevice::ReadOnly))
                return false;
            const QByteArray bytes = file.readAll();
            if (bytes.size() < 54 || !bytes.startsWith("BM"))
                return false;
            const auto byte = [&](int i) { return quint32(quint8(bytes[i])); };
            const quint32 size = byte(2) | byte(3) << 8 | byte(4) << 16 | byte(5) << 24;
            return size == quint32(bytes.size()) && picture.loadFromData(bytes, "BMP");
        },
        seconds(20)))
        << "no whole BMP file at " << path;
    Keep("exported picture", picture.convertToFormat(QImage::Format_RGB32));

    // Where the picture lies on the screen, from the cone's outline in both.
    const QRect whole(QPoint(0, 0), picture.size());
    const ColourSpread inPicture = SpreadOfColour(picture, whole, kRed);
    ASSERT_GT(inPicture.count, onScreen.count / 2) << "the picture shows no red outline of the cone";
    const QPoint origin(int(std::lround(onScreen.x - inPicture.x)),
                        int(std::lround(onScreen.y - inPicture.y)));
    const QRect placed(origin, picture.size());
    EXPECT_LE(std::abs(placed.right() - frame.frame.right()), 4)
        << "the picture spans " << placed.left() << " to " << placed.right() << ", the frame ends at "
        << frame.frame.right();
    EXPECT_LE(std::abs(placed.bottom() - frame.frame.bottom()), 4)
        << "the picture spans " << placed.top() << " to " << placed.bottom() << ", the frame ends at "
        << frame.frame.bottom();

    const QRgb background = CommonColour(picture, QRect(whole.right() - 80, whole.bottom() - 80, 80, 80));
    const QRect underBar = bar.frame.translated(-origin).intersected(whole);
    ASSERT_GT(underBar.height(), 100) << "the tool bar does not lie over the drawing window";
    const int barInPicture = CountOtherThan(picture, underBar, background, 8);
    EXPECT_LT(barInPicture, underBar.width() * underBar.height() / 50)
        << barInPicture << " pixels of the picture where the tool bar lies are not the drawing's background";

    const QRect clear = QRect(underBar.right() + 1, 0, whole.width() - underBar.right() - 1, whole.height());
    const int conePicture = CountOtherThan(picture, clear, background, 8);
    const int coneScreen = CountOtherThan(shown, clear.translated(origin), background, 8);
    EXPECT_LT(std::abs(conePicture - coneScreen), coneScreen / 20 + 1)
        << "right of the tool bar the picture shows " << conePicture << " pixels of the drawing, the screen "
        << coneScreen;
}
