// A double click on the NURB curve of the B-spline drawing opens Object Info on it, which names it a NURB
// curve with its entity number.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>

using namespace Acceptance;

TEST_F(ConeScenario, NurbCurveObjectInfo) {
    const QRgb red = qRgb(220, 0, 0);
    const std::string drawing = FilesFolder() + "/splines.mvu";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Curves/Splines.mvu", QString::fromStdString(drawing)));
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    ASSERT_TRUE(OpenFile(drawing));
    // The NURB curve is the red curve in the upper right; the other red curve lies lower left.
    const QRect upperRight(Area().left() + Area().width() / 2, Area().top(), Area().width() / 2,
                           Area().height() / 2);
    QImage screen;
    ASSERT_TRUE(WaitForScreen(
        "the NURB curve shown", [&](const QImage& s) { return CountColour(s, upperRight, red, 60) > 40; },
        seconds(15), &screen));
    const int row = BusiestRow(screen, upperRight, red);
    const QRect piece =
        BoxOfColour(screen, QRect(upperRight.left(), row - 1, upperRight.width(), 3), red, 60);
    ASSERT_TRUE(piece.isValid());

    desktop.Glide(piece.center().x(), row);
    desktop.DoubleClick(piece.center().x(), row);
    TopWindow dialog;
    ASSERT_TRUE(WaitForWindow("Object Info", &dialog))
        << "a double click on the NURB curve opened no Object Info";
    std::vector<TextLine> lines;
    EXPECT_TRUE(WaitUntil(
        [&] {
            lines = ReadText(desktop.Grab(), dialog.frame);
            return FindText(lines, "NURB Curve_");
        },
        seconds(10)))
        << JoinText(lines);
}
