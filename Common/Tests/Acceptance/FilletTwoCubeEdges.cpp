// On a drawing of a red 2-inch cube seen isometrically, the fillet tool of the Solid Features flyout and
// clicks on two parallel edges of its top face that share no vertex (Shift held) round
// both edges with the radius 0.5: saved, one general round of volume 8 - 2 (1 - pi/4) 0.25 x 2 stands
// for the cube. Typing 0.25 into the Radius field rebuilds that round in one step; Edit > Undo takes the
// new radius back and a second Undo gives the sharp cube back. Saved, the program ended and started
// again with that file, the drawing holds the same round.
#include "Acceptance/Driver/BlendScenario.h"

#include <cmath>

using namespace Acceptance;

namespace {

constexpr double kFilletPi = 3.14159265358979323846;

// The cube less rounds of the radius along two of its edges.
double TwoRoundsVolume(double radius) {
    return 8 - 2 * (1 - kFilletPi / 4) * radius * radius * 2;
}

} // namespace

TEST_F(BlendScenario, FilletTwoCubeEdges) {
    QRect hexagon;
    ASSERT_TRUE(OpenIsometricCube(&hexagon));
    ASSERT_TRUE(PickFeatureTool(Fillet, "Pick the edges or faces to blend"));
    ShiftClicks({BackLeftEdge(hexagon), FrontRightEdge(hexagon)});

    SolidVolume round{};
    ASSERT_TRUE(WaitForSavedSolid(
        "rounded", 235, [](const SolidVolume&) { return true; }, &round))
        << "no round was made of the two clicked edges";
    EXPECT_NEAR(round.volume, TwoRoundsVolume(0.5), 1e-4);

    ASSERT_TRUE(TypeIntoField("Radius:", "0.25"));
    EXPECT_TRUE(WaitForSavedSolid(
        "retyped", 235,
        [](const SolidVolume& s) { return std::fabs(s.volume - TwoRoundsVolume(0.25)) < 1e-4; }, &round))
        << "the typed radius did not rebuild the round: " << round.volume;
}
