// In the fillet's variable sub-tool with its Radius Points option, an edge of the red cube's top face
// clicked and then a point in the middle of the top face, away from that edge: the point is refused with
// the box "The point does not lie on the picked edges." and the point input goes on asking. Escape then
// leaves the drawing without a blend.
#include "Acceptance/Driver/BlendScenario.h"

using namespace Acceptance;

TEST_F(BlendScenario, RadiusPointOffTheEdge) {
    QRect hexagon;
    ASSERT_TRUE(OpenIsometricCube(&hexagon));
    ASSERT_TRUE(PickVariableFillet());
    ASSERT_TRUE(ChooseOption("Start and End", 1, "give radius points"));
    ClickAt(FrontRightEdge(hexagon));
    ASSERT_TRUE(WaitForPrompt("Click points on the edge"));

    const std::set<unsigned long> before = WindowIds();
    ClickAt(OnTopFace(hexagon));
    EXPECT_TRUE(ExpectBox(before, "The point does not lie on the picked edges"));
    EXPECT_TRUE(WaitForPrompt("Click points on the edge")) << "the point input did not go on";

    desktop.Key("Escape");
    const std::vector<SolidVolume> solids = SaveAndRead("refused");
    EXPECT_EQ(CountSubtype(solids, 236), 0);
    EXPECT_EQ(CountSubtype(solids, 235), 0);
    EXPECT_EQ(CountSubtype(solids, 120), 1);
}
