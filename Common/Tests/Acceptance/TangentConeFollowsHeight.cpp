// A drawing holding a cut-off cone and a tangency feature made from it (its top face covered again tangent
// to the cone's side, a dome; the cone its input) is opened: the feature shows, a closed solid larger than
// the cut cone. A click on it puts the cone's values on the prompt bar; a height typed there rebuilds the
// feature round the taller cone, and Undo brings it back as it was; saved, the program ended and started
// again with that file, the feature saves the same again.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>

using namespace Acceptance;

namespace {

constexpr int kFaceTangency = 247;

// The cone of base radius 2 of the height cut off at radius 1, without the dome.
double CutConeVolume(double height) {
    return kPi * height * (4 + 2 + 1) / 3;
}

} // namespace

TEST_F(ConeScenario, TangentConeFollowsHeight) {
    const std::string drawing = FilesFolder() + "/tangent.mvu";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Solids/TangentCone.mvu", QString::fromStdString(drawing)));
    ASSERT_TRUE(StartAndWait({drawing}));
    ASSERT_TRUE(FindDrawingArea());
    QRect first;
    ASSERT_TRUE(WaitForScreen(
        "feature shown",
        [&](const QImage& screen) {
            first = BoxOfReds(screen, Area());
            return first.width() > 40 && first.height() > 40;
        },
        seconds(10)));
    QImage still;
    ASSERT_TRUE(WaitForStillCone("feature settled", &still));
    first = BoxOfReds(still, Area());

    auto featureOf = [](const std::vector<SolidVolume>& solids) {
        for (const SolidVolume& s : solids)
            if (s.subtype == kFaceTangency)
                return s;
        return SolidVolume{0, -1, {0, 0, 0}};
    };

    const std::string firstFile = FilesFolder() + "/tangent-first.mvu";
    ASSERT_TRUE(SaveAs(firstFile));
    std::vector<SolidVolume> solids;
    ASSERT_TRUE(ReadSolidVolumes(firstFile, &solids));
    const SolidVolume made = featureOf(solids);
    EXPECT_GT(made.volume, CutConeVolume(3) * 1.01);

    const QPoint onFeature = first.center();
    desktop.Glide(onFeature.x(), onFeature.y());
    desktop.Click(onFeature.x(), onFeature.y());
    ASSERT_TRUE(WaitForPrompt("Height:"));
    ASSERT_TRUE(TypeIntoField("Height:", "5"));
    int changed = 0;
    EXPECT_TRUE(WaitForScreen(
        "the feature made taller",
        [&](const QImage& screen) {
            changed = ConeShapeChanged(still, screen);
            return changed > 2000;
        },
        seconds(15)))
        << changed << " pixels changed";
    const std::string tallerFile = FilesFolder() + "/tangent-taller.mvu";
    ASSERT_TRUE(SaveAs(tallerFile));
    ASSERT_TRUE(ReadSolidVolumes(tallerFile, &solids));
    EXPECT_GT(featureOf(solids).volume, CutConeVolume(5) * 1.01);
    EXPECT_GT(featureOf(solids).volume, made.volume + CutConeVolume(5) - CutConeVolume(3) - 1);

    ASSERT_TRUE(WaitForUndoOffered("Undo Change Cone"));
    ASSERT_TRUE(ChooseMenuItem("Edit", "Undo Change Cone"));
    EXPECT_TRUE(WaitForScreen(
        "the change undone", [&](const QImage& screen) { return ConeShapeChanged(still, screen) < 500; },
        seconds(15)))
        << "after Undo " << ConeShapeChanged(still, Look("undone"))
        << " pixels differ from the first picture";
    const std::string undoneFile = FilesFolder() + "/tangent-undone.mvu";
    ASSERT_TRUE(SaveAs(undoneFile));
    ASSERT_TRUE(ReadSolidVolumes(undoneFile, &solids));
    EXPECT_NEAR(featureOf(solids).volume, made.volume, 1e-6);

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
    const std::string reopenedFile = FilesFolder() + "/tangent-reopened.mvu";
    ASSERT_TRUE(SaveAs(reopenedFile));
    ASSERT_TRUE(ReadSolidVolumes(reopenedFile, &solids));
    const SolidVolume reopened = featureOf(solids);
    EXPECT_NEAR(reopened.volume, made.volume, 1e-6);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(reopened.centroid[i], made.centroid[i], 1e-6);
}
