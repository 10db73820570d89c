// A drawing holding a 4 x 3 x 0.5 plate bent 90 about the middle of its bottom (radius 1, both ends turned
// up) is opened and the bend taken by a fence and Window > Object Info chosen: Object Info shows the radius
// 1. 45 typed as the angle and applied: the saved bend holds 45 and the radius 1, and the plate loses what
// a 45 bend squeezes out of it; Edit > Undo gives back the bend of 90.
#include "Acceptance/FeaturePageScenario.h"

using namespace Acceptance;

namespace {

constexpr int kBendSubtype = 50;
// The slices of the bent span wrap round the radius less their height: the span loses the angle (radians)
// times the width times the height squared over 2, whatever the radius.
constexpr double kPlateWidth = 3;
constexpr double kPlateHeight = 0.5;
constexpr double kPlateVolume = 4 * kPlateWidth * kPlateHeight;
// Volumes on disk are compared to within a thousandth of a cubic inch: the bent faces are splines fitted to
// the bend, whose volume comes within about a ten-thousandth.
constexpr double kBendTolerance = 1e-3;

} // namespace

TEST_F(FeaturePageScenario, ObjectInfoBendAngle) {
    const auto expectBentBy = [](const SolidVolume& bend, double degrees) {
        EXPECT_NEAR(bend.values[0], 1, 1e-9) << "the stored radius, inches";
        EXPECT_NEAR(bend.values[1], degrees, 1e-9) << "the stored angle, degrees";
        EXPECT_NEAR(bend.volume,
                    kPlateVolume - degrees * kPi / 180 * kPlateWidth * kPlateHeight * kPlateHeight / 2,
                    kBendTolerance)
            << "the plate as a bend of " << degrees << " makes it";
    };

    QImage still;
    ASSERT_TRUE(StartWithFixture("BentBlock.mvu", &still));
    TopWindow dialog;
    // A face of the bend stands for the plate it was made from, whose page a double click opens; the bend
    // itself is what a fence round it takes.
    ASSERT_TRUE(FenceForObjectInfo(BoxOfReds(still, Area()), &dialog));
    // The angle's field does not read back reliably off this page (its 90 has read as 390): what the angle
    // becomes is judged on disk.
    EXPECT_TRUE(WaitForNumberBeside(dialog, "Value", 1));

    ASSERT_TRUE(TypeBesideLabel(dialog, "Angle", "45"));
    ClickObjectInfoApply(dialog);
    SolidVolume bent{};
    ASSERT_TRUE(SavedSolidOf("bent.mvu", kBendSubtype, &bent));
    expectBentBy(bent, 45);

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    SolidVolume undone{};
    ASSERT_TRUE(SavedSolidOf("undone.mvu", kBendSubtype, &undone));
    expectBentBy(undone, 90);
}
