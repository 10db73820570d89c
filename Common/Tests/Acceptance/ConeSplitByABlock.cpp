// A drawing holding a cone, a block over its base and the cone split by the block into the pieces within
// the cone (the cone and the block its inputs, as the split leaves them) is opened: the two pieces show. A
// click on them puts the cone's values on the prompt bar; a height typed there rebuilds both pieces round
// the taller cone, and Undo brings them back as they were; saved, the program ended and started again with
// that file, the drawing saves the same pieces again.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>

#include <algorithm>

using namespace Acceptance;

namespace {

constexpr int kPieceSubtype = 204;

// The cone of base radius 2 and the height, pointed along -y from y = 0, split at y = -1: its tip beyond,
// and its slice between the base and there; smallest first.
std::vector<double> PieceVolumes(double height) {
    const double r = 2 * (height - 1) / height;
    const double tip = kPi * r * r * (height - 1) / 3;
    std::vector<double> volumes{tip, kPi * 4 * height / 3 - tip};
    std::sort(volumes.begin(), volumes.end());
    return volumes;
}

} // namespace

TEST_F(ConeScenario, ConeSplitByABlock) {
    // The volumes of the pieces in the saved file, smallest first.
    auto pieces = [this](const std::string& path) {
        std::vector<SolidVolume> solids;
        std::vector<double> volumes;
        EXPECT_TRUE(ReadSolidVolumes(path, &solids));
        for (const SolidVolume& s : solids)
            if (s.subtype == kPieceSubtype)
                volumes.push_back(s.volume);
        std::sort(volumes.begin(), volumes.end());
        return volumes;
    };
    auto expectPieces = [&](const std::string& path, double height) {
        const std::vector<double> got = pieces(path);
        const std::vector<double> want = PieceVolumes(height);
        ASSERT_EQ(got.size(), want.size()) << path;
        for (size_t i = 0; i < want.size(); ++i)
            EXPECT_NEAR(got[i], want[i], 1e-3) << path << " piece " << i;
    };
    const std::string drawing = FilesFolder() + "/split.mvu";
    ASSERT_TRUE(
        QFile::copy(MORVELTA_TEST_DATA "/Solids/ConeSplitByBlock.mvu", QString::fromStdString(drawing)));
    expectPieces(drawing, 3);

    QImage still;
    ASSERT_TRUE(StartWithRedSolid(drawing, &still, 20));
    ASSERT_TRUE(TypeConeHeightOnRedSolid(still, "5"));
    int changed = 0;
    EXPECT_TRUE(WaitForScreen(
        "the pieces made longer",
        [&](const QImage& screen) {
            changed = ConeShapeChanged(still, screen);
            return changed > 1000;
        },
        seconds(10)))
        << changed << " pixels changed";
    const std::string longerFile = FilesFolder() + "/split-longer.mvu";
    ASSERT_TRUE(SaveAs(longerFile));
    expectPieces(longerFile, 5);

    ASSERT_TRUE(WaitForUndoOffered("Undo Change Cone"));
    ASSERT_TRUE(ChooseMenuItem("Edit", "Undo Change Cone"));
    EXPECT_TRUE(WaitForScreen(
        "the change undone", [&](const QImage& screen) { return ConeShapeChanged(still, screen) < 500; },
        seconds(10)))
        << "after Undo " << ConeShapeChanged(still, Look("undone"))
        << " pixels differ from the first picture";
    const std::string undoneFile = FilesFolder() + "/split-undone.mvu";
    ASSERT_TRUE(SaveAs(undoneFile));
    expectPieces(undoneFile, 3);

    ASSERT_TRUE(ExitProgram());
    ASSERT_TRUE(StartWithRedSolid(undoneFile, &still, 20));
    const std::string reopenedFile = FilesFolder() + "/split-reopened.mvu";
    ASSERT_TRUE(SaveAs(reopenedFile));
    expectPieces(reopenedFile, 3);
}
