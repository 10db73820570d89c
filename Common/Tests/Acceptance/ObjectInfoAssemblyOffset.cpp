// A drawing holding a red 2-inch cube mated half an inch off the side of a grey block (the side at x = 2) is
// opened in millimetres, the cube taken by a fence and Window > Object Info chosen: the dialog shows the
// constraint's distance 12.7. 10 typed and applied stores 10 / 25.4 inches and the saved cube stands that
// far off the side (its centroid at x = 3 + 10 / 25.4), its volume kept; Edit > Undo puts it back half an
// inch off.
#include "Acceptance/FeaturePageScenario.h"

using namespace Acceptance;

namespace {

constexpr int kConstraintSubtype = 45;
// Places and sizes on disk are compared to within a millionth of an inch.
constexpr double kMateTolerance = 1e-6;

} // namespace

TEST_F(FeaturePageScenario, ObjectInfoAssemblyOffset) {
    // Whether the saved constraint holds the 2-inch cube with its near side `offset` inches off the block's.
    const auto expectCubeOff = [](const SolidVolume& cube, double offset) {
        EXPECT_NEAR(cube.values[0], offset, 1e-9) << "the stored offset, inches";
        EXPECT_NEAR(cube.centroid[0], 2 + offset + 1, kMateTolerance) << "the cube's place across the side";
        EXPECT_NEAR(cube.centroid[1], 0, kMateTolerance);
        EXPECT_NEAR(cube.centroid[2], 1, kMateTolerance);
        EXPECT_NEAR(cube.volume, 8, kMateTolerance) << "the cube changed its size";
    };

    QImage still;
    ASSERT_TRUE(StartWithFixture("MatedBlocks.mvu", &still));
    ASSERT_TRUE(ChooseMillimetres());
    // A face of the placed cube stands for the part it was copied from, whose page a double click opens;
    // the constraint itself is what a fence round the cube takes.
    TopWindow dialog;
    ASSERT_TRUE(FenceForObjectInfo(BoxOfReds(still, Area()), &dialog));
    TopWindow rows;
    ASSERT_TRUE(PageRows(dialog, &rows));
    EXPECT_TRUE(WaitForNumberBeside(rows, "Distance", 12.7, 0, 1e-6)) << "half an inch, in millimetres";

    ASSERT_TRUE(TypeBesideLabel(rows, "Distance", "10"));
    ClickObjectInfoApply(dialog);
    SolidVolume moved{};
    ASSERT_TRUE(SavedSolidOf("moved.mvu", kConstraintSubtype, &moved));
    expectCubeOff(moved, 10 / 25.4);

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    SolidVolume undone{};
    ASSERT_TRUE(SavedSolidOf("undone.mvu", kConstraintSubtype, &undone));
    expectCubeOff(undone, 0.5);
}
