// On a drawing of a red 2-inch cube (-1 <= x, y <= 1) seen from the top, beside it the symbols of two
// infinite planes: x = 3, which misses the cube, and x = 0, through its middle. The split cell of the Solid
// Utils flyout with the cube and the missing plane makes nothing and records nothing; with the cube and
// the plane x = 0 it makes two pieces of volume 4, one each side, under one split solid, the cube kept as
// its input. One Edit > Undo takes the whole split back (the missed split left no step to undo first).
#include "Acceptance/Driver/BooleanScenario.h"

#include <cmath>

using namespace Acceptance;

TEST_F(BooleanScenario, SplitCubeByPlane) {
    QRect box;
    // Fitted, the drawing reaches far round the planes' symbols: the cube shows small, and the symbols beside
    // it.
    ASSERT_TRUE(OpenRedDrawing("RedCubeAndPlanes.mvu", 1.0, &box, {"Zoom to Fit"}));
    const QPoint onCube = OnScreen(box, -1, -1, 1, 1, -0.5, 0.5);
    const QPoint missingPlane = OnScreen(box, -1, -1, 1, 1, 3, 0);
    const QPoint middlePlane = OnScreen(box, -1, -1, 1, 1, 0, -2);

    ASSERT_TRUE(PickUtilsTool(Split, "solid to split"));
    ClickAt(onCube);
    ASSERT_TRUE(WaitForPrompt("split it by"));
    ClickAt(missingPlane);
    ASSERT_TRUE(WaitForPrompt("solid to split")) << "the split did not start its next pass";
    std::vector<SolidVolume> solids = SaveAndRead("missed");
    ASSERT_FALSE(solids.empty());
    EXPECT_EQ(CountSubtype(solids, 204), 0) << "a plane that misses the cube made pieces";
    EXPECT_EQ(CountSubtype(solids, 205), 0);
    EXPECT_EQ(CountSubtype(solids, 120), 1);

    ClickAt(onCube);
    ASSERT_TRUE(WaitForPrompt("split it by"));
    ClickAt(middlePlane);
    std::vector<double> centres;
    const bool split = WaitUntil(
        [&] {
            solids = SaveAndRead("split");
            centres.clear();
            for (const SolidVolume& s : solids)
                if (s.subtype == 204 && std::fabs(s.volume - 4) < 1e-6)
                    centres.push_back(s.centroid[0]);
            return centres.size() == 2;
        },
        seconds(20));
    ASSERT_TRUE(split) << "no two pieces of volume 4";
    EXPECT_NEAR(std::fabs(centres[0] - centres[1]), 1, 1e-6) << "the pieces do not lie either side of x = 0";
    EXPECT_NEAR(centres[0] + centres[1], 0, 1e-6);
    EXPECT_EQ(CountSubtype(solids, 205), 1) << "one split solid holds the pieces";
    EXPECT_EQ(CountSubtype(solids, 120), 1) << "the cube stays as the split's input";

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitForSavedWithout("undone", 204, 120, 1, &solids))
        << "one Undo did not take the split back";
    EXPECT_EQ(CountSubtype(solids, 205), 0);
}
