// The 4 x 3 rectangle of lines extruded up to a body: seen from the front, the rectangle is a line 1 below an
// 8 x 6 x 1 block that covers it. With the "Up to Body" option the line is fenced, two clicks upwards give
// the direction and a click on the block names it: the extrusion stops at the block's underside, a solid of
// 12 by 1 on disk, and the block stays as it was.
#include "Acceptance/Driver/ProfileScenario.h"

#include <QFile>

#include <algorithm>
#include <string>

using namespace Acceptance;

TEST_F(ProfileScenario, ExtrudeUpToBody) {
    drawingFile = FilesFolder() + "/ProfileUpToBody.mvu";
    ASSERT_TRUE(
        QFile::copy(MORVELTA_TEST_DATA "/Solids/ProfileUpToBody.mvu", QString::fromStdString(drawingFile)));
    ASSERT_TRUE(StartAndWait({drawingFile}));
    ASSERT_TRUE(FindDrawingArea());
    ASSERT_TRUE(ChooseMenuItem("View", "Front"));
    QImage shown;
    QRect block;
    ASSERT_TRUE(WaitForScreen(
        "the rectangle's line below the block",
        [&](const QImage& s) {
            block = FilledBox(s);
            return CountColour(s, Area(), kBlue) > 40 && block.width() > 60 && block.height() > 10;
        },
        seconds(15), &shown));
    // The rectangle's line is the bottom row of the blue (the work plane's blue axis rises from it); the
    // block stands above it.
    const QRect blue = BoxOfColour(shown, Area(), kBlue);
    const QRect line(blue.left(), blue.bottom(), blue.width(), 1);
    // The block's own rows: from the top of the coloured region down to the first row that is not filled.
    auto filled = [&](int y) {
        int n = 0;
        for (int x = block.left(); x <= block.right(); ++x) {
            const QRgb c = shown.pixel(x, y);
            const int spread =
                std::max({qRed(c), qGreen(c), qBlue(c)}) - std::min({qRed(c), qGreen(c), qBlue(c)});
            n += spread > 40 ? 1 : 0;
        }
        return n > block.width() / 2;
    };
    int bottom = block.top();
    while (bottom + 1 < line.top() && filled(bottom + 1))
        ++bottom;
    block.setBottom(bottom);
    ASSERT_LT(block.bottom(), line.top() - 20) << "the block does not stand clear above the line";

    ASSERT_TRUE(PickProfileTool(Extrude, "profile to extrude along a direction"));
    ASSERT_TRUE(ChooseOption("Direction", 1, "Pick the profile to extrude up to a body"));
    Fence(line.adjusted(-25, -8, 25, 8));
    ASSERT_TRUE(WaitForPrompt("two points for the direction"));
    // From the line's middle straight up, short of the block.
    const QPoint from(line.center().x(), line.top());
    const QPoint to(from.x(), from.y() - std::max(10, (from.y() - block.bottom()) / 3));
    desktop.Glide(from.x(), from.y());
    desktop.Click(from.x(), from.y());
    desktop.Glide(to.x(), to.y());
    desktop.Click(to.x(), to.y());
    ASSERT_TRUE(WaitForPrompt("goes up to"));
    desktop.Glide(block.center().x(), block.center().y());
    desktop.Click(block.center().x(), block.center().y());

    std::vector<SolidVolume> solids;
    int saves = 0;
    ASSERT_TRUE(WaitUntil(
        [&] {
            solids = SavedSolids("up-to-body-" + std::to_string(++saves) + ".mvu");
            return solids.size() == 2;
        },
        seconds(15)))
        << "no extrusion was made up to the block";
    for (const SolidVolume& s : solids) {
        if (s.subtype == 4) {
            EXPECT_EQ(s.optionWords[1], 3) << "the extrusion's mode";
            EXPECT_NEAR(s.volume, 12, 1e-6) << "the extrusion does not stop at the block's underside";
            EXPECT_NEAR(s.centroid[2], 0.5, 1e-6);
        } else {
            EXPECT_NEAR(s.volume, 48, 1e-6) << "the block changed";
        }
    }
}
