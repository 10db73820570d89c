// File > Insert Again of a saved drawing into the drawing of two lines: once the lines' drawing, opened
// from its file, has been changed (their direction reversed), the item asks for a drawing and reads the
// chosen one, a 2-inch red cube centred on the origin, into it. Seen from above the cube shows as a red
// square 2 inches wide by the lines' own scale (their right ends lie 2 inches apart), centred 4 inches
// left of the blue line's right end; the drawing saved then holds both lines and the cube of volume 8
// centred at (0, 0, 1). One Undo takes the cube away and leaves the lines, and the drawing saved after it
// holds the lines alone.
#include "Acceptance/Driver/TwoLinesScenario.h"

#include <QFile>

#include <string>
#include <vector>

using namespace Acceptance;

TEST_F(TwoLinesScenario, FileInsertDrawing) {
    const std::string cube = FilesFolder() + "/cube.mvu";
    const std::string inserted = FilesFolder() + "/inserted.mvu";
    const std::string undone = FilesFolder() + "/undone.mvu";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Solids/RedCube.mvu", QString::fromStdString(cube)));
    ASSERT_TRUE(OpenTwoLines());
    // The reds of the drawing alone (the x axis of the origin's axes).
    int alone = 0;
    BoxOfReds(Look("the two lines"), Area(), 15, &alone);
    ASSERT_TRUE(SelectBothLines());
    ASSERT_TRUE(ChooseMenuItem("Edit", "Reverse Direction"));
    ASSERT_TRUE(ChooseMenuItem("Edit", "Deselect All"));
    int reds = 0;
    auto linesAlone = [&](const QImage& s) {
        BoxOfReds(s, Area(), 15, &reds);
        return reds <= alone + 10 && BothLinesShown(s);
    };
    ASSERT_TRUE(WaitForScreen("the lines deselected", linesAlone, seconds(10)))
        << reds << " red pixels, " << alone << " before";

    ASSERT_TRUE(ChooseFileThrough("Insert Again", cube)) << "File > Insert Again showed no file dialog";

    double inch = 0;
    QRect square, blue;
    auto cubeShown = [&](const QImage& s) {
        blue = BoxOfColour(s, Area(), kBlue);
        const QRect green = BoxOfColour(s, Area(), kLineGreen);
        inch = (blue.right() - green.right()) / 2.0;
        square = BoxOfReds(s, Area());
        return inch > 20 && square.width() > inch && square.height() > inch;
    };
    ASSERT_TRUE(WaitForScreen("the cube inserted", cubeShown, seconds(20)))
        << "no cube shows: reds in " << square.width() << " x " << square.height() << " pixels, an inch "
        << inch;
    EXPECT_NEAR(square.width(), 2 * inch, 4) << "pixels for an inch: " << inch;
    EXPECT_NEAR(square.height(), 2 * inch, 4) << "pixels for an inch: " << inch;
    EXPECT_NEAR(square.center().x(), blue.right() - 4 * inch, 4) << "pixels for an inch: " << inch;

    ASSERT_TRUE(SaveAs(inserted));
    std::vector<EntityContents> entities;
    auto kinds = [&] {
        std::vector<int> out;
        for (const EntityContents& entity : entities)
            out.push_back(entity.kind);
        return out;
    };
    ASSERT_TRUE(ReadDrawingContents(inserted, &entities));
    EXPECT_EQ(kinds(), (std::vector<int>{9, 9, 4}));
    std::vector<SolidVolume> solids;
    ASSERT_TRUE(ReadSolidVolumes(inserted, &solids));
    ASSERT_EQ(solids.size(), 1u);
    EXPECT_NEAR(solids[0].volume, 8, 1e-6);
    const double centre[3] = {0, 0, 1};
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(solids[0].centroid[k], centre[k], 1e-6) << k;

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitForScreen("the insertion undone", linesAlone, seconds(20)))
        << reds << " red pixels, " << alone << " before the insertion";
    ASSERT_TRUE(SaveAs(undone));
    ASSERT_TRUE(ReadDrawingContents(undone, &entities));
    EXPECT_EQ(kinds(), (std::vector<int>{9, 9}));
}
