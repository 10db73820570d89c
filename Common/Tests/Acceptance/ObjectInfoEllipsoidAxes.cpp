// A drawing holding an ellipsoid of semi-axes 1, 2 and 3 inches is opened and the ellipsoid double-clicked:
// Object Info shows its axis lengths 2, 4 and 6. 10 typed as the first axis and applied makes the saved
// ellipsoid's volume 4/3 pi 5 2 3 (the semi-axis 5); Edit > Undo gives back 4/3 pi 1 2 3, Edit > Redo 5
// again.
#include "Acceptance/FeaturePageScenario.h"

using namespace Acceptance;

namespace {

double EllipsoidVolume(double a, double b, double c) {
    return 4 * kPi * a * b * c / 3;
}
// Volumes on disk are compared to within a ten-thousandth of a cubic inch (the kernel measures a curved
// body's volume to about a millionth of its size).
constexpr double kEllipsoidTolerance = 1e-4;

} // namespace

TEST_F(FeaturePageScenario, ObjectInfoEllipsoidAxes) {
    QImage still;
    ASSERT_TRUE(StartWithFixture("EllipsoidAxes.mvu", &still));
    SolidVolume made{};
    ASSERT_TRUE(SavedSolidOf("made.mvu", 163, &made));
    EXPECT_NEAR(made.volume, EllipsoidVolume(1, 2, 3), kEllipsoidTolerance);

    TopWindow dialog;
    ASSERT_TRUE(DoubleClickForObjectInfo(BoxOfReds(still, Area()).center(), &dialog))
        << "a double click on the ellipsoid opened no Object Info";
    EXPECT_TRUE(WaitForNumberBeside(dialog, "First axis", 2));
    EXPECT_TRUE(WaitForNumberBeside(dialog, "Second axis", 4));
    EXPECT_TRUE(WaitForNumberBeside(dialog, "Third axis", 6));

    ASSERT_TRUE(TypeBesideLabel(dialog, "First axis", "10"));
    ClickObjectInfoApply(dialog);
    SolidVolume applied{};
    ASSERT_TRUE(SavedSolidOf("applied.mvu", 163, &applied));
    EXPECT_NEAR(applied.volume, EllipsoidVolume(5, 2, 3), kEllipsoidTolerance)
        << "the axis typed did not become the semi-axis 5";

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    SolidVolume undone{};
    ASSERT_TRUE(SavedSolidOf("undone.mvu", 163, &undone));
    EXPECT_NEAR(undone.volume, EllipsoidVolume(1, 2, 3), kEllipsoidTolerance)
        << "one Undo did not take it back";
    ASSERT_TRUE(ChooseMenuItem("Edit", "Shift+Z"));
    SolidVolume redone{};
    ASSERT_TRUE(SavedSolidOf("redone.mvu", 163, &redone));
    EXPECT_NEAR(redone.volume, EllipsoidVolume(5, 2, 3), kEllipsoidTolerance);
}
