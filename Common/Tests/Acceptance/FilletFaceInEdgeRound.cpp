// In the fillet's variable sub-tool with its Edge Round option, which rounds edges only, a click inside
// the red cube's top face, the top face taken from the Pick Object list, is refused with the box "Pick three
// different curves." and the pick goes on asking for edges; Escape then leaves the drawing as it was: saved,
// the cube alone, of volume 8, and no round.
#include "Acceptance/Driver/BlendScenario.h"

#include <cmath>

using namespace Acceptance;

TEST_F(BlendScenario, FilletFaceInEdgeRound) {
    QRect hexagon;
    ASSERT_TRUE(OpenIsometricCube(&hexagon));
    ASSERT_TRUE(PickVariableFillet());
    ASSERT_TRUE(ChooseOption("Start and End", 3, "Pick the edges to round"));

    // Off the middle of the top face, where the hidden upright edge behind it lies on the screen.
    const QPoint onFace(hexagon.center().x() + hexagon.width() / 8, hexagon.top() + hexagon.height() / 4);
    std::set<unsigned long> before = WindowIds();
    ClickAt(onFace);
    // The top and the bottom face lie under the click: the list offers the nearer, the top, first.
    ASSERT_TRUE(ChooseFromPickList(before, "Face")) << "no Pick Object list of the cube's faces";
    before = WindowIds();
    EXPECT_TRUE(ExpectBox(before, "Pick three different curves."));
    EXPECT_TRUE(WaitForPrompt("Pick the edges to round")) << "the pick did not go on";

    desktop.Key("Escape");
    const std::vector<SolidVolume> solids = SaveAndRead("refused-face");
    EXPECT_EQ(CountSubtype(solids, 235), 0);
    ASSERT_EQ(CountSubtype(solids, 120), 1);
    for (const SolidVolume& s : solids)
        if (s.subtype == 120) {
            EXPECT_NEAR(s.volume, 8, 1e-6) << "the cube changed";
        }
}
