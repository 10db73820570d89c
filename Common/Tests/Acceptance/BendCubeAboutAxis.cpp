// On a drawing of a red 2-inch cube (-1 <= x, y <= 1) seen from the top, the bend cell of the Solid
// Features flyout, a click on the cube and two clicks for an axis across it at x = 0.5 bend it: saved, a
// bend of the cube of the shown length 1 and angle 90 stands for it, with one axis line in the drawing; Edit
// > Undo gives the cube back with no bend. Bent again twice about the same two points, the two bends share
// one axis line.
#include "Acceptance/Driver/BooleanScenario.h"

#include <algorithm>

using namespace Acceptance;

TEST_F(BooleanScenario, BendCubeAboutAxis) {
    QRect box;
    ASSERT_TRUE(OpenRedDrawing("RedCube.mvu", 1.0, &box));
    ASSERT_TRUE(PickFeatureTool(FeatureCell(5), "solid or surface to bend"));
    ClickAt(OnScreen(box, -1, -1, 1, 1, -0.5, 0.3));
    ASSERT_TRUE(WaitForPrompt("bend axis"));
    ClickAt(OnScreen(box, -1, -1, 1, 1, 0.5, -0.7));
    ClickAt(OnScreen(box, -1, -1, 1, 1, 0.5, 0.7));
    SolidVolume bend{};
    ASSERT_TRUE(WaitForSavedSolid(
        "bent", 50, [](const SolidVolume& s) { return s.volume > 0; }, &bend))
        << "no bend of the cube";
    std::vector<EntityContents> entities;
    const std::string saved = FilesFolder() + "/bent-lines.mvu";
    ASSERT_TRUE(SaveAs(saved));
    ASSERT_TRUE(ReadDrawingContents(saved, &entities));
    EXPECT_EQ(
        std::count_if(entities.begin(), entities.end(), [](const EntityContents& e) { return e.kind == 9; }),
        1)
        << "the bend's axis line";
    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    std::vector<SolidVolume> solids;
    EXPECT_TRUE(WaitForSavedWithout("unbent", 50, 120, 1, &solids)) << "Undo did not give the cube back";

    // Bent again, and then once more about the same two axis points: the second bend shares the first
    // one's axis line.
    for (int bends = 1; bends <= 2; ++bends) {
        SCOPED_TRACE(bends);
        ASSERT_TRUE(WaitForPrompt("solid or surface to bend"));
        ClickAt(OnScreen(box, -1, -1, 1, 1, -0.5, 0.3));
        ASSERT_TRUE(WaitForPrompt("bend axis"));
        ClickAt(OnScreen(box, -1, -1, 1, 1, 0.5, -0.7));
        ClickAt(OnScreen(box, -1, -1, 1, 1, 0.5, 0.7));
        ASSERT_TRUE(WaitUntil(
            [&] {
                solids = SaveAndRead("bent-again");
                return CountSubtype(solids, 50) == bends;
            },
            seconds(20)))
            << CountSubtype(solids, 50) << " bends";
    }
    const std::string twice = FilesFolder() + "/bent-twice-lines.mvu";
    ASSERT_TRUE(SaveAs(twice));
    ASSERT_TRUE(ReadDrawingContents(twice, &entities));
    EXPECT_EQ(
        std::count_if(entities.begin(), entities.end(), [](const EntityContents& e) { return e.kind == 9; }),
        1)
        << "the two bends about the same points do not share one axis line";
}
