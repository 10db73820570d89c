// The 4 x 3 rectangle of lines extruded from the Solid Profiles flyout with the "Both Sides" option: fenced,
// it shows a shaded extrusion of the bar's distance (1) split about the rectangle's plane, saved with volume
// 12 and its centre of mass in that plane; a distance of 3 typed on the prompt bar makes it 36, still
// centred on the plane, where an extrusion along the normal would have moved its centre up by half.
#include "Acceptance/Driver/ProfileScenario.h"

using namespace Acceptance;

TEST_F(ProfileScenario, ExtrudeBothSides) {
    QImage shown;
    ASSERT_TRUE(OpenProfileDrawing("ProfileRectangle.mvu", {kBlue}, &shown));
    const QRect rectangle = BoxOfColour(shown, Area(), kBlue);
    ASSERT_TRUE(rectangle.width() > 60 && rectangle.height() > 40) << "the rectangle is too small to judge";
    ASSERT_TRUE(PickProfileTool(Extrude, "profile to extrude along a direction"));
    // Both sides: two entries below the two-point direction the tool starts in.
    ASSERT_TRUE(ChooseOption("Direction", 2, "Pick the profile to extrude to both sides"));
    Fence(rectangle.adjusted(-25, -25, 25, 25));
    const QRect inside = rectangle.adjusted(10, 10, -10, -10);
    ASSERT_TRUE(WaitForSolid("the shaded extrusion", inside, inside.width() * inside.height() / 2));

    std::vector<SolidVolume> solids = SavedSolids("both-sides.mvu");
    ASSERT_EQ(solids.size(), 1u);
    EXPECT_EQ(solids[0].subtype, 4);
    EXPECT_EQ(solids[0].optionWords[1], 4) << "the extrusion's mode";
    EXPECT_NEAR(solids[0].volume, 12, 1e-6);
    // The rectangle's lines run from (1, 1, 0) to (5, 4, 0) in the fixture.
    EXPECT_NEAR(solids[0].centroid[0], 3, 1e-6);
    EXPECT_NEAR(solids[0].centroid[1], 2.5, 1e-6);
    EXPECT_NEAR(solids[0].centroid[2], 0, 1e-6) << "the extrusion is not split about the profile's plane";

    ASSERT_TRUE(TypeIntoField("Distance:", "3"));
    solids = SavedSolids("deeper.mvu");
    ASSERT_EQ(solids.size(), 1u);
    EXPECT_NEAR(solids[0].volume, 36, 1e-6) << "the typed distance did not reach the extrusion";
    EXPECT_NEAR(solids[0].centroid[2], 0, 1e-6) << "the deeper extrusion left the profile's plane";
}
