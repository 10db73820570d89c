// On the red 2-inch cube seen isometrically, the chamfer tool of the Solid Features flyout in its
// Distance and Angle option and a click on an edge of the top face bevel that edge by 0.5 at 45 degrees:
// saved, one chamfer of distance and angle holds 0.5 and 45 and the cube less half of 0.5 x 0.5 x 2. The
// angle 30 typed into the Angle field rebuilds it in one undo step, its item then (0.5, 30, 0.5, 30) and
// its bevel 0.5 tan 30 deep; Edit > Undo gives the 45-degree bevel back.
#include "Acceptance/Driver/BlendScenario.h"

#include <cmath>

using namespace Acceptance;

namespace {

constexpr double kChamferPi = 3.14159265358979323846;

// The cube less a bevel of the legs along one edge.
double BevelledCube(double leg1, double leg2) {
    return 8 - 0.5 * leg1 * leg2 * 2;
}

} // namespace

TEST_F(BlendScenario, ChamferCubeEdgeAngle) {
    QRect hexagon;
    ASSERT_TRUE(OpenIsometricCube(&hexagon));
    ASSERT_TRUE(PickFeatureTool(Chamfer, "Pick the edges to chamfer"));
    ASSERT_TRUE(ChooseOption("Distance", 2, "by a distance and an angle"));
    ClickAt(FrontRightEdge(hexagon));

    auto near = [](double volume) {
        return [volume](const SolidVolume& s) { return std::fabs(s.volume - volume) < 1e-4; };
    };
    SolidVolume chamfer{};
    ASSERT_TRUE(WaitForSavedSolid("bevelled", 175, near(BevelledCube(0.5, 0.5)), &chamfer))
        << "no 45-degree chamfer of 0.5 was made: " << chamfer.volume;
    EXPECT_EQ(chamfer.values[0], 0.5);
    EXPECT_EQ(chamfer.values[1], 45);
    ASSERT_EQ(chamfer.items.size(), 1u);

    ASSERT_TRUE(TypeIntoField("Angle:", "30"));
    const double leg = 0.5 * std::tan(30 * kChamferPi / 180);
    EXPECT_TRUE(WaitForSavedSolid("retyped", 175, near(BevelledCube(0.5, leg)), &chamfer))
        << "the typed angle did not rebuild the chamfer: " << chamfer.volume;
    ASSERT_EQ(chamfer.items.size(), 1u);
    EXPECT_EQ(chamfer.items[0].first, 0.5);
    EXPECT_EQ(chamfer.items[0].second, 30);
    EXPECT_EQ(chamfer.items[0].third, 0.5);
    EXPECT_EQ(chamfer.items[0].fourth, 30);

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitForSavedSolid("undone", 175, near(BevelledCube(0.5, 0.5)), &chamfer))
        << "Undo did not give the 45-degree chamfer back: " << chamfer.volume;
}
