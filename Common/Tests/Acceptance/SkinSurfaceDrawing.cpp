// A drawing holding two circles and the green open skin surface through them (a tube without ends) is
// opened: the surface shows, shaded. Saved under another name, the program ended and started again with
// that file, the drawing shows the same surface.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>
#include <QFileInfo>

#include <cstdlib>

using namespace Acceptance;

namespace {

// The tube seen from the top: 4 wide (its diameter) and 3 long.
bool TubeShaped(const QRect& box) {
    return box.width() > 40 && box.height() > 40 &&
           std::abs(double(box.width()) / box.height() - 4.0 / 3.0) < 0.2;
}

} // namespace

TEST_F(ConeScenario, SkinSurfaceDrawing) {
    const std::string drawing = FilesFolder() + "/surface.mvu";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Solids/SkinSurface.mvu", QString::fromStdString(drawing)));
    ASSERT_TRUE(StartAndWait({drawing}));
    ASSERT_TRUE(FindDrawingArea());
    QRect first;
    int firstCount = 0;
    EXPECT_TRUE(WaitForScreen(
        "the surface shown",
        [&](const QImage& screen) {
            first = BoxOfGreens(screen, Area(), &firstCount);
            return TubeShaped(first);
        },
        seconds(15)))
        << "the surface shows as " << DescribeGreen(first, firstCount);

    const std::string saved = FilesFolder() + "/surface-saved.mvu";
    ASSERT_TRUE(SaveAs(saved));
    EXPECT_GT(QFileInfo(QString::fromStdString(saved)).size(), 1000) << "the saved drawing holds no surface";
    ASSERT_TRUE(ExitProgram());

    ASSERT_TRUE(StartAndWait({saved}));
    ASSERT_TRUE(FindDrawingArea());
    QRect again;
    int againCount = 0;
    EXPECT_TRUE(WaitForScreen(
        "the saved surface shown again",
        [&](const QImage& screen) {
            again = BoxOfGreens(screen, Area(), &againCount);
            // The saved view may be zoomed otherwise: the same shape.
            return TubeShaped(again);
        },
        seconds(15)))
        << "the reopened surface shows as " << DescribeGreen(again, againCount) << ", before as "
        << DescribeGreen(first, firstCount);
}
