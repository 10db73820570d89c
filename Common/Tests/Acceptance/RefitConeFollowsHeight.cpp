// A drawing holding a cone and a covered patch with guides made from it (its base face covered again
// through its own iso-curves; the cone its input) is opened: the patch shows, a closed solid of the cone's
// volume. A click on it puts the cone's values on the prompt bar; a height typed there rebuilds the patch
// round the taller cone, and Undo brings it back as it was; saved, the program ended and started again
// with that file, the patch saves the same again.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>

using namespace Acceptance;

namespace {

constexpr int kCoveredWithGuides = 248;

} // namespace

TEST_F(ConeScenario, RefitConeFollowsHeight) {
    const std::string drawing = FilesFolder() + "/refit.mvu";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Solids/RefitCone.mvu", QString::fromStdString(drawing)));
    ASSERT_TRUE(StartAndWait({drawing}));
    ASSERT_TRUE(FindDrawingArea());
    QRect first;
    ASSERT_TRUE(WaitForScreen(
        "patch shown",
        [&](const QImage& screen) {
            first = BoxOfReds(screen, Area());
            return first.width() > 40 && first.height() > 40;
        },
        seconds(10)));
    QImage still;
    ASSERT_TRUE(WaitForStillCone("patch settled", &still));
    first = BoxOfReds(still, Area());

    auto patchOf = [](const std::vector<SolidVolume>& solids) {
        for (const SolidVolume& s : solids)
            if (s.subtype == kCoveredWithGuides)
                return s;
        return SolidVolume{0, -1, {0, 0, 0}};
    };

    const std::string firstFile = FilesFolder() + "/refit-first.mvu";
    ASSERT_TRUE(SaveAs(firstFile));
    std::vector<SolidVolume> solids;
    ASSERT_TRUE(ReadSolidVolumes(firstFile, &solids));
    const SolidVolume patch = patchOf(solids);
    EXPECT_NEAR(patch.volume, ConeVolume(3), ConeVolume(3) * 0.01);

    const QPoint onPatch = first.center();
    desktop.Glide(onPatch.x(), onPatch.y());
    desktop.Click(onPatch.x(), onPatch.y());
    ASSERT_TRUE(WaitForPrompt("Height:"));
    ASSERT_TRUE(TypeIntoField("Height:", "5"));
    int changed = 0;
    EXPECT_TRUE(WaitForScreen(
        "the patch made taller",
        [&](const QImage& screen) {
            changed = ConeShapeChanged(still, screen);
            return changed > 2000;
        },
        seconds(15)))
        << changed << " pixels changed";
    const std::string tallerFile = FilesFolder() + "/refit-taller.mvu";
    ASSERT_TRUE(SaveAs(tallerFile));
    ASSERT_TRUE(ReadSolidVolumes(tallerFile, &solids));
    EXPECT_NEAR(patchOf(solids).volume, ConeVolume(5), ConeVolume(5) * 0.01);

    ASSERT_TRUE(WaitForUndoOffered("Undo Change Cone"));
    ASSERT_TRUE(ChooseMenuItem("Edit", "Undo Change Cone"));
    EXPECT_TRUE(WaitForScreen(
        "the change undone", [&](const QImage& screen) { return ConeShapeChanged(still, screen) < 500; },
        seconds(15)))
        << "after Undo " << ConeShapeChanged(still, Look("undone"))
        << " pixels differ from the first picture";
    const std::string undoneFile = FilesFolder() + "/refit-undone.mvu";
    ASSERT_TRUE(SaveAs(undoneFile));
    ASSERT_TRUE(ReadSolidVolumes(undoneFile, &solids));
    EXPECT_NEAR(patchOf(solids).volume, patch.volume, 1e-6);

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
            return again.width() > 40 && again.height() > 40;
        },
        seconds(10)));
    ASSERT_TRUE(WaitForStillCone("reopened settled", &still));
    const std::string reopenedFile = FilesFolder() + "/refit-reopened.mvu";
    ASSERT_TRUE(SaveAs(reopenedFile));
    ASSERT_TRUE(ReadSolidVolumes(reopenedFile, &solids));
    const SolidVolume reopened = patchOf(solids);
    EXPECT_NEAR(reopened.volume, patch.volume, 1e-6);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(reopened.centroid[i], patch.centroid[i], 1e-6);
}
