// A drawing holding a 10 x 6 x 4 block and a general round of radius 1 along one of its long edges (the
// block its base solid, as the round command leaves it) is opened: the round shows shaded. A click on it
// puts the block's values on the prompt bar; a length of 14 typed there rebuilds the round along the
// longer edge, and the saved round holds the longer block less its round. Saved, the program ended and
// started again with that file, the drawing saves the same round again.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>

using namespace Acceptance;

namespace {

constexpr double kRoundPi = 3.14159265358979323846;

// The block of the length, 6 wide and 4 high, less a round of radius 1 along its length.
double RoundedBlock(double length) {
    return length * 24 - (1 - kRoundPi / 4) * length;
}

} // namespace

TEST_F(ConeScenario, RoundFollowsBlockLength) {
    auto RoundFound = [](const std::vector<SolidVolume>& solids, int subtype) {
        for (const SolidVolume& s : solids)
            if (s.subtype == subtype)
                return s;
        return SolidVolume{0, -2, {0, 0, 0}};
    };
    const std::string drawing = FilesFolder() + "/round.mvu";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Solids/BlockRound.mvu", QString::fromStdString(drawing)));
    QImage still;
    ASSERT_TRUE(StartWithRedSolid(drawing, &still));
    EXPECT_TRUE(RedSolidShaded(still)) << "the round is not shown shaded";
    std::vector<SolidVolume> solids;
    const std::string firstFile = FilesFolder() + "/round-first.mvu";
    ASSERT_TRUE(SaveAs(firstFile));
    ASSERT_TRUE(ReadSolidVolumes(firstFile, &solids));
    EXPECT_NEAR(RoundFound(solids, 235).volume, RoundedBlock(10), 1e-4);

    // In the middle of its picture: a face the block gave the round.
    EXPECT_TRUE(TypeOnSolid(BoxOfReds(still, Area()).center(), "Length:", "14", still));
    const std::string longerFile = FilesFolder() + "/round-longer.mvu";
    ASSERT_TRUE(SaveAs(longerFile));
    ASSERT_TRUE(ReadSolidVolumes(longerFile, &solids));
    EXPECT_NEAR(RoundFound(solids, 120).volume, 14 * 24, 1e-4);
    const SolidVolume longer = RoundFound(solids, 235);
    EXPECT_NEAR(longer.volume, RoundedBlock(14), 1e-4);
    ASSERT_TRUE(ExitProgram());

    ASSERT_TRUE(StartWithRedSolid(longerFile, &still));
    const std::string reopenedFile = FilesFolder() + "/round-reopened.mvu";
    ASSERT_TRUE(SaveAs(reopenedFile));
    ASSERT_TRUE(ReadSolidVolumes(reopenedFile, &solids));
    const SolidVolume reopened = RoundFound(solids, 235);
    EXPECT_NEAR(reopened.volume, longer.volume, 1e-6);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(reopened.centroid[i], longer.centroid[i], 1e-6);
    EXPECT_EQ(reopened.faceIds, longer.faceIds);
}
