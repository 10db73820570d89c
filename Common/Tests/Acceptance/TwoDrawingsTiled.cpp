// Two drawings opened from the command line and tiled side by side: a click in the window that is not
// current makes its drawing the one the commands work on, so that a line drawn there goes into that
// drawing alone; each window shows its own drawing before and after, and each drawing saved from its own
// window holds only what was drawn in it.
#include "Acceptance/Driver/ConeScenario.h"
#include "Acceptance/Driver/Picture.h"

#include <QFile>

using namespace Acceptance;

namespace {

// The blue of the three cubes' lit and shaded faces: blue well above red and green.
int TiledBluePixels(const QImage& screen, const QRect& region) {
    int count = 0;
    const QRect inside = region.translated(-screen.offset()).intersected(screen.rect());
    for (int y = inside.top(); y <= inside.bottom(); y += 2)
        for (int x = inside.left(); x <= inside.right(); x += 2) {
            const QRgb c = screen.pixel(x, y);
            count += qBlue(c) > qRed(c) + 60 && qBlue(c) > qGreen(c) + 30;
        }
    return count;
}

int TiledRedPixels(const QImage& screen, const QRect& region) {
    int count = 0;
    BoxOfReds(screen, region, 40, &count);
    return count;
}

// One window shows the cones and nothing of the cubes, the other the cubes and nothing of the cones (the
// red of the axis icon and the blue of a title bar aside).
bool ShowsConesAndCubes(const QImage& screen, const QRect& cones, const QRect& cubes) {
    return TiledRedPixels(screen, cones) > 5000 && TiledBluePixels(screen, cones) < 50 &&
           TiledBluePixels(screen, cubes) > 1000 && TiledRedPixels(screen, cubes) < 500;
}

} // namespace

TEST_F(ConeScenario, TwoDrawingsTiled) {
    const std::string cubes = FilesFolder() + "/cubes.mvu";
    const std::string cones = FilesFolder() + "/cones.mvu";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Solids/ThreeCubes.mvu", QString::fromStdString(cubes)));
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Solids/TwelveCones.mvu", QString::fromStdString(cones)));
    ASSERT_TRUE(StartAndWait({cubes, cones}));
    ASSERT_TRUE(FindDrawingArea());
    ASSERT_TRUE(ChooseMenuItem("Window", "Tile Vertically"));

    // Side by side, below the prompt bar: the tool bar covers the left edge of the left window.
    const QRect left(90, 140, 690, 1040), right(820, 140, 760, 1040);
    // Which drawing went where is the frame's choice: the window holding the reds shows the cones.
    QImage tiled;
    ASSERT_TRUE(WaitForScreen(
        "tiled",
        [&](const QImage& s) {
            return ShowsConesAndCubes(s, left, right) || ShowsConesAndCubes(s, right, left);
        },
        seconds(15), &tiled))
        << "the tiled windows do not each show their own drawing";
    const bool conesLeft = TiledRedPixels(tiled, left) > 5000;
    const QRect conesArea = conesLeft ? left : right, cubesArea = conesLeft ? right : left;

    // A click on an empty spot of the cubes' window, then a line across its lower part.
    const int row = cubesArea.top() + cubesArea.height() * 3 / 4;
    const int from = cubesArea.left() + cubesArea.width() / 5, to = cubesArea.right() - cubesArea.width() / 5;
    desktop.Glide(from, cubesArea.top() + 60);
    desktop.Click(from, cubesArea.top() + 60);
    ASSERT_TRUE(PickFromFlyout({"LINE_RUBBER_BAND", "LINE_POLYLINE", "LINE_MIDDLE"}, "LINE_RUBBER_BAND"));
    ASSERT_TRUE(WaitForPrompt("start point"));
    desktop.Glide(from, row);
    desktop.Click(from, row);
    desktop.Glide(to, row);
    desktop.Click(to, row);
    desktop.Glide(to, row - 80);
    desktop.Key("Escape");
    const QRect along(from + 20, row - 3, to - from - 40, 7);
    QImage drawn;
    EXPECT_TRUE(WaitForScreen(
        "line drawn",
        [&](const QImage& s) {
            return CountChanged(tiled, s, along) > along.width() * 3 / 4 &&
                   CountChanged(tiled, s, conesArea) < 200;
        },
        seconds(10), &drawn))
        << "the line does not show in the clicked window alone";

    // Each drawing saved from its own window: the cubes' first, then, after a click in it, the cones'.
    const std::string cubesSaved = FilesFolder() + "/cubes-saved.mvu";
    const std::string conesSaved = FilesFolder() + "/cones-saved.mvu";
    ASSERT_TRUE(SaveAs(cubesSaved));
    desktop.Glide(conesArea.left() + 40, conesArea.bottom() - 40);
    desktop.Click(conesArea.left() + 40, conesArea.bottom() - 40);
    ASSERT_TRUE(SaveAs(conesSaved));

    std::vector<EntityContents> cubesRead, conesRead;
    ASSERT_TRUE(ReadDrawingContents(cubesSaved, &cubesRead));
    ASSERT_TRUE(ReadDrawingContents(conesSaved, &conesRead));
    auto count = [](const std::vector<EntityContents>& entities, int kind) {
        int n = 0;
        for (const EntityContents& e : entities)
            n += e.kind == kind;
        return n;
    };
    EXPECT_EQ(count(cubesRead, 4), 3) << "the cubes' drawing as saved from its window";
    EXPECT_EQ(count(cubesRead, 9), 1) << "the line is not in the drawing it was drawn in";
    EXPECT_EQ(count(conesRead, 4), 12) << "the cones' drawing as saved from its window";
    EXPECT_EQ(count(conesRead, 9), 0) << "the line went into the other drawing";

    // Afterwards too each window shows its own drawing: the line stays in the cubes' window.
    EXPECT_TRUE(WaitForScreen(
        "after the saves",
        [&](const QImage& s) {
            return ShowsConesAndCubes(s, conesArea, cubesArea) &&
                   CountChanged(tiled, s, along) > along.width() * 3 / 4;
        },
        seconds(10)))
        << "after the saves a window shows the other drawing";
}
