// A drawing holding a cone and a row of three copies of it made by a pattern (the cone its seed, as the
// pattern command leaves them) is opened: the row shows. A click on the first cone of the row, where the
// seed stands, puts the cone's values on the prompt bar; a height typed there rebuilds the whole row round
// the taller cone, and Undo brings it back as it was; saved, the program ended and started again with that
// file, the row saves the same again.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>

using namespace Acceptance;

namespace {

// A red, lit or in shadow, which neither the grey background nor the interface's colours are.
bool IsRed(const QImage& image, const QPoint& at) {
    const QRgb pixel = image.pixel(at - image.offset());
    return qRed(pixel) > qGreen(pixel) + 15 && qRed(pixel) > qBlue(pixel) + 15;
}

} // namespace

TEST_F(ConeScenario, PatternedConeFollowsHeight) {
    const std::string drawing = FilesFolder() + "/row.mvu";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Solids/PatternedCone.mvu", QString::fromStdString(drawing)));
    auto Find = [](const std::vector<SolidVolume>& solids, int subtype) {
        for (const SolidVolume& s : solids)
            if (s.subtype == subtype)
                return s;
        return SolidVolume{0, -1, {0, 0, 0}};
    };
    ASSERT_TRUE(StartAndWait({drawing}));
    ASSERT_TRUE(FindDrawingArea());
    QRect first;
    ASSERT_TRUE(WaitForScreen(
        "row shown",
        [&](const QImage& screen) {
            first = BoxOfReds(screen, Area());
            return first.width() > 60 && first.height() > 20;
        },
        seconds(10)));
    QImage still;
    ASSERT_TRUE(WaitForStillCone("row settled", &still));
    first = BoxOfReds(still, Area());

    const std::string firstFile = FilesFolder() + "/row-first.mvu";
    ASSERT_TRUE(SaveAs(firstFile));
    std::vector<SolidVolume> solids;
    ASSERT_TRUE(ReadSolidVolumes(firstFile, &solids));
    const SolidVolume row = Find(solids, 57);
    ASSERT_NEAR(row.volume, 3 * ConeVolume(3), 1e-6);

    // The first cone of the row, where the seed stands: its faces are the cone's own. Near its base, half-way
    // along the first run of red across the row.
    const int y = first.top() + first.height() / 6;
    int end = first.left();
    while (end < first.right() && IsRed(still, QPoint(end + 1, y)))
        ++end;
    const QPoint onCone((first.left() + end) / 2, y);
    desktop.Glide(onCone.x(), onCone.y());
    desktop.Click(onCone.x(), onCone.y());
    ASSERT_TRUE(WaitForPrompt("Height:"));
    ASSERT_TRUE(TypeIntoField("Height:", "5"));
    int changed = 0;
    EXPECT_TRUE(WaitForScreen(
        "the row made taller",
        [&](const QImage& screen) {
            changed = ConeShapeChanged(still, screen);
            return changed > 2000;
        },
        seconds(10)))
        << changed << " pixels changed";
    const std::string tallerFile = FilesFolder() + "/row-taller.mvu";
    ASSERT_TRUE(SaveAs(tallerFile));
    ASSERT_TRUE(ReadSolidVolumes(tallerFile, &solids));
    EXPECT_NEAR(Find(solids, 160).volume, ConeVolume(5), 1e-6);
    // Every copy follows the seed.
    EXPECT_NEAR(Find(solids, 57).volume, 3 * ConeVolume(5), 1e-6);

    ASSERT_TRUE(WaitForUndoOffered("Undo Change Cone"));
    ASSERT_TRUE(ChooseMenuItem("Edit", "Undo Change Cone"));
    EXPECT_TRUE(WaitForScreen(
        "the change undone", [&](const QImage& screen) { return ConeShapeChanged(still, screen) < 500; },
        seconds(10)))
        << "after Undo " << ConeShapeChanged(still, Look("undone"))
        << " pixels differ from the first picture";
    const std::string undoneFile = FilesFolder() + "/row-undone.mvu";
    ASSERT_TRUE(SaveAs(undoneFile));
    ASSERT_TRUE(ReadSolidVolumes(undoneFile, &solids));
    EXPECT_NEAR(Find(solids, 57).volume, row.volume, 1e-6);

    ASSERT_TRUE(ChooseMenuItem("File", "Exit"));
    int exitCode = -1;
    ASSERT_TRUE(WaitForExit(Program(), seconds(15), &exitCode)) << "the program still runs after File > Exit";
    EXPECT_EQ(exitCode, 0);

    ASSERT_TRUE(StartAndWait({undoneFile}));
    ASSERT_TRUE(FindDrawingArea());
    ASSERT_TRUE(WaitForScreen(
        "reopened",
        [&](const QImage& screen) {
            const QRect again = BoxOfReds(screen, Area());
            return again.width() > 60 && again.height() > 20;
        },
        seconds(10)));
    ASSERT_TRUE(WaitForStillCone("reopened settled", &still));
    const std::string reopenedFile = FilesFolder() + "/row-reopened.mvu";
    ASSERT_TRUE(SaveAs(reopenedFile));
    ASSERT_TRUE(ReadSolidVolumes(reopenedFile, &solids));
    const SolidVolume reopened = Find(solids, 57);
    EXPECT_NEAR(reopened.volume, row.volume, 1e-6);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(reopened.centroid[i], row.centroid[i], 1e-6);
}
