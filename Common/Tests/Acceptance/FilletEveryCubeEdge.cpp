// With the fillet tool waiting for edges or faces on the red 2-inch cube seen isometrically, a fence drawn
// round the whole cube takes its six faces in one pick, and the round of radius 0.5 goes along all twelve
// edges: saved, one general round with an item for each edge, of the cube's volume less twelve quarter
// round edges of length 1 and eight corner pieces.
#include "Acceptance/Driver/BlendScenario.h"

#include <cmath>

using namespace Acceptance;

TEST_F(BlendScenario, FilletEveryCubeEdge) {
    const double r = 0.5;
    const double volume =
        8 - 12 * (1 - kPi / 4) * r * r * (2 - 2 * r) - 8 * (r * r * r - kPi * r * r * r / 6);
    QRect hexagon;
    ASSERT_TRUE(OpenIsometricCube(&hexagon));
    ASSERT_TRUE(PickFeatureTool(Fillet, "Pick the edges or faces to blend"));
    Fence(hexagon.adjusted(-30, -30, 30, 30));

    SolidVolume round{};
    ASSERT_TRUE(WaitForSavedSolid(
        "rounded", 235, [&](const SolidVolume& s) { return std::fabs(s.volume - volume) < 1e-3; }, &round))
        << "no round of every edge: " << round.volume;
    EXPECT_EQ(round.items.size(), 12u);
}
