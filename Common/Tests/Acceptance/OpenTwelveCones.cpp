// A drawing of twelve cones, each a solid of its body alone, opened from the command line: all twelve show,
// each apart from the others, and File > Save As writes every one of them again with its body whole.
#include "Acceptance/Driver/ConeScenario.h"
#include "Acceptance/Driver/Picture.h"

#include <QFile>

#include <cmath>

using namespace Acceptance;

TEST_F(ConeScenario, OpenTwelveCones) {
    const std::string drawing = FilesFolder() + "/cones.mvu";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Solids/TwelveCones.mvu", QString::fromStdString(drawing)));
    ASSERT_TRUE(StartAndWait({drawing}));
    ASSERT_TRUE(FindDrawingArea());
    int patches = 0;
    EXPECT_TRUE(WaitForScreen(
        "twelve cones shown",
        [&](const QImage& screen) {
            // The whole screen: the drawing zoomed to its extents reaches under the tool bars, and their
            // reds are far smaller than a cone.
            patches = CountRedPatches(screen, QRect(screen.offset(), screen.size()));
            return patches == 12;
        },
        seconds(15)))
        << "the drawing shows " << patches << " cones";

    const std::string saved = FilesFolder() + "/saved.mvu";
    ASSERT_TRUE(SaveAs(saved));
    std::vector<SolidVolume> solids;
    ASSERT_TRUE(ReadSolidVolumes(saved, &solids));
    ASSERT_EQ(solids.size(), 12u);
    // A frustum of radii 2 and 0.5, 3 high.
    const double volume = M_PI * 3 * (4 + 1 + 0.25) / 3;
    for (const SolidVolume& cone : solids)
        EXPECT_NEAR(cone.volume, volume, 1e-4);
}
