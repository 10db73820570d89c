// A drawing holding a cone and a solid of a circle imprinted on the cone's base (the cone and the circle
// its inputs, the circle projected onto the base from in front of it) is opened: the imprinted solid shows,
// its base cut into the circle's disk and the ring round it. A click on it puts the cone's values on the
// prompt bar; a height typed there rebuilds the imprint on the taller cone, its base still cut, and Undo
// brings it back as it was; saved, the program ended and started again with that file, the imprinted solid
// saves with the same volume and face ids.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>

using namespace Acceptance;

namespace {

constexpr int kImprintedCurves = 46;
constexpr int kCone = 160;

} // namespace

TEST_F(ConeScenario, ImprintedCircleFollowsCone) {
    auto Find = [](const std::vector<SolidVolume>& solids, int subtype) {
        for (const SolidVolume& s : solids)
            if (s.subtype == subtype)
                return s;
        return SolidVolume{0, -2, {0, 0, 0}};
    };
    const std::string drawing = FilesFolder() + "/imprint.mvu";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Solids/ImprintedCone.mvu", QString::fromStdString(drawing)));
    QImage still;
    ASSERT_TRUE(StartWithRedSolid(drawing, &still));
    std::vector<SolidVolume> solids;
    const std::string firstFile = FilesFolder() + "/imprint-first.mvu";
    ASSERT_TRUE(SaveAs(firstFile));
    ASSERT_TRUE(ReadSolidVolumes(firstFile, &solids));
    const SolidVolume imprint = Find(solids, kImprintedCurves);
    ASSERT_NEAR(imprint.volume, ConeVolume(3), 1e-3);
    // The cone's side, and its base cut in two by the circle.
    ASSERT_EQ(imprint.faceIds.size(), 3u);

    // In the middle of its picture: the cone's side, the imprinted solid's face that the cone gave it.
    EXPECT_TRUE(TypeOnSolid(BoxOfReds(still, Area()).center(), "Height:", "5", still));
    const std::string tallerFile = FilesFolder() + "/imprint-taller.mvu";
    ASSERT_TRUE(SaveAs(tallerFile));
    ASSERT_TRUE(ReadSolidVolumes(tallerFile, &solids));
    EXPECT_NEAR(Find(solids, kCone).volume, ConeVolume(5), 1e-3);
    EXPECT_NEAR(Find(solids, kImprintedCurves).volume, ConeVolume(5), 1e-3);
    EXPECT_EQ(Find(solids, kImprintedCurves).faceIds.size(), 3u);

    EXPECT_TRUE(UndoConeChange(still));
    const std::string undoneFile = FilesFolder() + "/imprint-undone.mvu";
    ASSERT_TRUE(SaveAs(undoneFile));
    ASSERT_TRUE(ReadSolidVolumes(undoneFile, &solids));
    EXPECT_NEAR(Find(solids, kImprintedCurves).volume, imprint.volume, 1e-6);
    ASSERT_TRUE(ExitProgram());

    ASSERT_TRUE(StartWithRedSolid(undoneFile, &still));
    const std::string reopenedFile = FilesFolder() + "/imprint-reopened.mvu";
    ASSERT_TRUE(SaveAs(reopenedFile));
    ASSERT_TRUE(ReadSolidVolumes(reopenedFile, &solids));
    const SolidVolume reopened = Find(solids, kImprintedCurves);
    EXPECT_NEAR(reopened.volume, imprint.volume, 1e-6);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(reopened.centroid[i], imprint.centroid[i], 1e-6);
    EXPECT_EQ(reopened.faceIds, imprint.faceIds);
    ASSERT_TRUE(ExitProgram());
}
