// A drawing holding a cone, a block over its base and the solid of what the cone has beyond the block (both
// its inputs, as the subtraction-or-intersection leaves them) is opened: the cone's tip shows. A click on
// it puts the cone's values on the prompt bar; a height typed there lengthens the tip, and Undo brings it
// back as it was; saved, the program ended and started again with that file, the drawing saves the same
// tip again.
#include "Acceptance/Driver/ConeScenario.h"

#include <QFile>

using namespace Acceptance;

namespace {

constexpr int kRestSubtype = 246;

// What is left beyond y = -1 of the cone of base radius 2 and the height, pointed along -y from y = 0.
double TipVolume(double height) {
    const double r = 2 * (height - 1) / height;
    return kPi * r * r * (height - 1) / 3;
}

} // namespace

TEST_F(ConeScenario, ConeBeyondABlock) {
    auto find = [](const std::vector<SolidVolume>& solids, int subtype) {
        for (const SolidVolume& s : solids)
            if (s.subtype == subtype)
                return s;
        return SolidVolume{0, -1, {0, 0, 0}};
    };
    const std::string drawing = FilesFolder() + "/tip.mvu";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Solids/ConeLessBlock.mvu", QString::fromStdString(drawing)));
    std::vector<SolidVolume> solids;
    ASSERT_TRUE(ReadSolidVolumes(drawing, &solids));
    ASSERT_NEAR(find(solids, kRestSubtype).volume, TipVolume(3), 1e-3);

    QImage still;
    ASSERT_TRUE(StartWithRedSolid(drawing, &still, 20));
    ASSERT_TRUE(TypeConeHeightOnRedSolid(still, "5"));
    int changed = 0;
    EXPECT_TRUE(WaitForScreen(
        "the tip made longer",
        [&](const QImage& screen) {
            changed = ConeShapeChanged(still, screen);
            return changed > 1000;
        },
        seconds(10)))
        << changed << " pixels changed";
    const std::string longerFile = FilesFolder() + "/tip-longer.mvu";
    ASSERT_TRUE(SaveAs(longerFile));
    ASSERT_TRUE(ReadSolidVolumes(longerFile, &solids));
    EXPECT_NEAR(find(solids, kRestSubtype).volume, TipVolume(5), 1e-3);

    ASSERT_TRUE(WaitForUndoOffered("Undo Change Cone"));
    ASSERT_TRUE(ChooseMenuItem("Edit", "Undo Change Cone"));
    EXPECT_TRUE(WaitForScreen(
        "the change undone", [&](const QImage& screen) { return ConeShapeChanged(still, screen) < 500; },
        seconds(10)))
        << "after Undo " << ConeShapeChanged(still, Look("undone"))
        << " pixels differ from the first picture";
    const std::string undoneFile = FilesFolder() + "/tip-undone.mvu";
    ASSERT_TRUE(SaveAs(undoneFile));
    ASSERT_TRUE(ReadSolidVolumes(undoneFile, &solids));
    const SolidVolume undone = find(solids, kRestSubtype);
    EXPECT_NEAR(undone.volume, TipVolume(3), 1e-3);

    ASSERT_TRUE(ExitProgram());
    ASSERT_TRUE(StartWithRedSolid(undoneFile, &still, 20));
    const std::string reopenedFile = FilesFolder() + "/tip-reopened.mvu";
    ASSERT_TRUE(SaveAs(reopenedFile));
    ASSERT_TRUE(ReadSolidVolumes(reopenedFile, &solids));
    const SolidVolume reopened = find(solids, kRestSubtype);
    EXPECT_NEAR(reopened.volume, undone.volume, 1e-6);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(reopened.centroid[i], undone.centroid[i], 1e-6);
}
