// A drawing holding a cone and a deformation feature made from it (the cone's base pressed outward; the
// cone its input) is opened: the feature shows, larger than the plain cone by its bulge. A click on it puts
// the cone's values on the prompt bar; a height typed there rebuilds the feature round the taller cone with
// the same bulge, and Undo brings it back as it was; saved, the program ended and started again with that
// file, the feature saves the same again.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>

using namespace Acceptance;

namespace {

constexpr int kDeformedFace = 244;

} // namespace

TEST_F(ConeScenario, DeformedConeFollowsHeight) {
    auto FeatureOf = [](const std::vector<SolidVolume>& solids) {
        for (const SolidVolume& s : solids)
            if (s.subtype == kDeformedFace)
                return s;
        return SolidVolume{0, -1, {0, 0, 0}};
    };
    const std::string drawing = FilesFolder() + "/deform.mvu";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Solids/DeformCone.mvu", QString::fromStdString(drawing)));
    QImage still;
    ASSERT_TRUE(StartWithRedSolid(drawing, &still));

    const std::string firstFile = FilesFolder() + "/deform-first.mvu";
    ASSERT_TRUE(SaveAs(firstFile));
    std::vector<SolidVolume> solids;
    ASSERT_TRUE(ReadSolidVolumes(firstFile, &solids));
    const SolidVolume pressed = FeatureOf(solids);
    // The pressed base bulges out of the cone.
    const double bulge = pressed.volume - ConeVolume(3);
    EXPECT_GT(bulge, 0.1 * ConeVolume(3));
    EXPECT_LT(bulge, 0.5 * ConeVolume(3));

    ASSERT_TRUE(TypeConeHeightOnRedSolid(still, "5"));
    int changed = 0;
    EXPECT_TRUE(WaitForScreen(
        "the feature made taller",
        [&](const QImage& screen) {
            changed = ConeShapeChanged(still, screen);
            return changed > 2000;
        },
        seconds(15)))
        << changed << " pixels changed";
    const std::string tallerFile = FilesFolder() + "/deform-taller.mvu";
    ASSERT_TRUE(SaveAs(tallerFile));
    ASSERT_TRUE(ReadSolidVolumes(tallerFile, &solids));
    // The same base pressed the same way: the same bulge on the taller cone.
    EXPECT_NEAR(FeatureOf(solids).volume - ConeVolume(5), bulge, 0.02 * bulge);

    ASSERT_TRUE(UndoConeChange(still));
    const std::string undoneFile = FilesFolder() + "/deform-undone.mvu";
    ASSERT_TRUE(SaveAs(undoneFile));
    ASSERT_TRUE(ReadSolidVolumes(undoneFile, &solids));
    const SolidVolume undone = FeatureOf(solids);
    EXPECT_NEAR(undone.volume, pressed.volume, 1e-6);

    ASSERT_TRUE(ExitProgram());
    ASSERT_TRUE(StartWithRedSolid(undoneFile, &still));
    const std::string reopenedFile = FilesFolder() + "/deform-reopened.mvu";
    ASSERT_TRUE(SaveAs(reopenedFile));
    ASSERT_TRUE(ReadSolidVolumes(reopenedFile, &solids));
    const SolidVolume reopened = FeatureOf(solids);
    EXPECT_NEAR(reopened.volume, undone.volume, 1e-6);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(reopened.centroid[i], undone.centroid[i], 1e-6);
}
