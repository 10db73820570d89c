// A drawing holding a cone and a drafted cut of a circle profile 2 deep into its base (the cone and the
// circle its inputs, as the cut-out command leaves them) is opened: the cut shows. A click on the cone's
// face puts the cone's values on the prompt bar; a height typed there changes the cut with the cone, and
// the saved cut holds the changed cone less the same hole. Undo brings the cut back as it was; saved, the
// program ended and started again with that file, the drawing saves the same cut again.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

using namespace Acceptance;

namespace {

// The hole the circle of radius 0.3 cuts 2 deep.
constexpr double kHole = kPi * 0.3 * 0.3 * 2;

// The frustum of base radius 2 and top radius 0.5 of the height.
double FrustumVolume(double height) {
    return kPi * height * (4 + 1 + 0.25) / 3;
}

} // namespace

TEST_F(ConeScenario, DraftedCutIntoCone) {
    const std::string drawing = FilesFolder() + "/cut.mvu";
    ASSERT_TRUE(
        QFile::copy(MORVELTA_TEST_DATA "/Solids/ConeDraftedCut.mvu", QString::fromStdString(drawing)));
    ASSERT_TRUE(StartAndWait({drawing}));
    ASSERT_TRUE(FindDrawingArea());
    QRect first;
    ASSERT_TRUE(WaitForScreen(
        "cut shown",
        [&](const QImage& screen) {
            first = BoxOfReds(screen, Area());
            return first.width() > 40 && first.height() > 40;
        },
        seconds(10)));
    QImage still;
    ASSERT_TRUE(WaitForStillCone("cut settled", &still));
    first = BoxOfReds(still, Area());

    // Half-way along the cone, in the middle of its picture: the cone's own face.
    const QPoint onCone = first.center();
    desktop.Glide(onCone.x(), onCone.y());
    desktop.Click(onCone.x(), onCone.y());
    ASSERT_TRUE(WaitForPrompt("Height:"));
    ASSERT_TRUE(TypeIntoField("Height:", "5"));
    int changed = 0;
    EXPECT_TRUE(WaitForScreen(
        "the cone made taller",
        [&](const QImage& screen) {
            changed = ConeShapeChanged(still, screen);
            return changed > 2000;
        },
        seconds(10)))
        << changed << " pixels changed";

    auto find = [](const std::vector<SolidVolume>& solids, int subtype) {
        for (const SolidVolume& s : solids)
            if (s.subtype == subtype)
                return s;
        return SolidVolume{0, -1, {0, 0, 0}};
    };
    auto cutOf = [&](const std::vector<SolidVolume>& solids) { return find(solids, 218); };
    const std::string tallerFile = FilesFolder() + "/cut-taller.mvu";
    ASSERT_TRUE(SaveAs(tallerFile));
    std::vector<SolidVolume> solids;
    ASSERT_TRUE(ReadSolidVolumes(tallerFile, &solids));
    // The cut follows the cone: the taller cone less the same hole.
    const double tallerCone = find(solids, 160).volume;
    EXPECT_GT(tallerCone, FrustumVolume(3) + 1);
    EXPECT_NEAR(cutOf(solids).volume, tallerCone - kHole, 0.01);

    ASSERT_TRUE(WaitForUndoOffered("Undo Change Cone"));
    ASSERT_TRUE(ChooseMenuItem("Edit", "Undo Change Cone"));
    EXPECT_TRUE(WaitForScreen(
        "the change undone", [&](const QImage& screen) { return ConeShapeChanged(still, screen) < 500; },
        seconds(10)))
        << "after Undo " << ConeShapeChanged(still, Look("undone"))
        << " pixels differ from the first picture";
    const std::string undoneFile = FilesFolder() + "/cut-undone.mvu";
    ASSERT_TRUE(SaveAs(undoneFile));
    ASSERT_TRUE(ReadSolidVolumes(undoneFile, &solids));
    const SolidVolume before = cutOf(solids);
    EXPECT_NEAR(before.volume, FrustumVolume(3) - kHole, 0.01);
    EXPECT_NEAR(find(solids, 160).volume, FrustumVolume(3), 0.01);

    ASSERT_TRUE(ChooseMenuItem("File", "Exit"));
    int exitCode = -1;
    ASSERT_TRUE(WaitForExit(Program(), seconds(15), &exitCode)) << "the program still runs after File > Exit";
    EXPECT_EQ(exitCode, 0);

    ASSERT_TRUE(StartAndWait({undoneFile}));
    ASSERT_TRUE(FindDrawingArea());
    QRect again;
    EXPECT_TRUE(WaitForScreen(
        "reopened",
        [&](const QImage& screen) {
            again = BoxOfReds(screen, Area());
            return again.width() > 40 && again.height() > 40;
        },
        seconds(10)));
    const std::string reopenedFile = FilesFolder() + "/cut-reopened.mvu";
    ASSERT_TRUE(SaveAs(reopenedFile));
    ASSERT_TRUE(ReadSolidVolumes(reopenedFile, &solids));
    const SolidVolume after = cutOf(solids);
    EXPECT_NEAR(after.volume, before.volume, 1e-6);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(after.centroid[i], before.centroid[i], 1e-6);
}
