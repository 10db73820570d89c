// Two 2-inch boxes that only touch, both selected: Measure > Interference lists one row saying that they
// touch, and OK leaves the drawing with the two boxes and no new solid.
#include "Acceptance/Driver/InterferenceScenario.h"

using namespace Acceptance;

TEST_F(InterferenceScenario, InterferenceOfTouchingBoxes) {
    ASSERT_TRUE(StartWithSolids("TwoBoxesTouch.mvu"));
    TopWindow report;
    std::vector<TextLine> text;
    ASSERT_TRUE(CheckInterference(&report, &text, "touch"));
    EXPECT_TRUE(FindText(text, "touch")) << "the report reads:\n" << JoinText(text);
    EXPECT_FALSE(FindText(text, "4.0000")) << "the report reads:\n" << JoinText(text);
    ASSERT_TRUE(Press(report, false));
    const std::vector<SolidVolume> solids = Saved("touching.mvu");
    EXPECT_EQ(CountVolume(solids, 8), 2);
    EXPECT_EQ(CountVolume(solids, 4) + CountVolume(solids, 0), 0);
}
