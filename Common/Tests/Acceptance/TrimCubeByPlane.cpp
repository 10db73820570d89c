// On a drawing of a red 2-inch cube (-1 <= x, y <= 1) seen from the top beside the symbol of the infinite
// plane x = 0, the trim cell of the Solid Utils flyout with the view direction, the plane picked as the
// cutter and the cube as the solid keeps half the cube: saved, a trim of volume 4 on one side of x = 0
// stands for the cube. A tap of Ctrl then flips the kept side (the saved trim is the other half) in one
// undoable step: Edit > Undo gives the first half back.
#include "Acceptance/Driver/BooleanScenario.h"

#include <cmath>

using namespace Acceptance;

TEST_F(BooleanScenario, TrimCubeByPlane) {
    QRect box;
    ASSERT_TRUE(OpenRedDrawing("RedCubeAndPlanes.mvu", 1.0, &box, {"Zoom to Fit"}));
    ASSERT_TRUE(PickUtilsTool(Trim, "cutting entities"));
    ClickAt(OnScreen(box, -1, -1, 1, 1, 0, -2));
    ASSERT_TRUE(WaitForPrompt("side to keep"));
    ClickAt(OnScreen(box, -1, -1, 1, 1, -0.5, 0.5));
    auto half = [](const SolidVolume& s) { return std::fabs(s.volume - 4) < 1e-6; };
    SolidVolume trim{};
    ASSERT_TRUE(WaitForSavedSolid("trimmed", 228, half, &trim)) << "no half cube kept: " << trim.volume;
    const double side = trim.centroid[0];
    EXPECT_NEAR(std::fabs(side), 0.5, 1e-6) << "the half does not lie beside x = 0";
    ASSERT_TRUE(WaitForPrompt("cutting entities"));

    TapCtrl();
    SolidVolume flipped{};
    EXPECT_TRUE(WaitForSavedSolid(
        "flipped", 228,
        [&](const SolidVolume& s) { return half(s) && std::fabs(s.centroid[0] + side) < 1e-6; }, &flipped))
        << "the Ctrl tap did not keep the other half: " << flipped.centroid[0];
    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitForSavedSolid(
        "unflipped", 228,
        [&](const SolidVolume& s) { return half(s) && std::fabs(s.centroid[0] - side) < 1e-6; }, &flipped))
        << "Undo did not give the first half back: " << flipped.centroid[0];
}
