// On a drawing of two red 2-inch cubes overlapping by half (-1 <= x <= 1 and 0 <= x <= 2) seen from the
// top, the first three cells of the Solid Utils flyout with a click on each cube's own part: unite makes
// a result of volume 12, subtract one of 4 and intersect one of 4, each shown shaded and saved with the
// two cubes kept in the drawing as its inputs; Edit > Undo gives the two cubes back each time. Subtract
// with Ctrl held while the tool is picked leaves the tool cube showing beside the result. The drawing
// saved with each result, opened again after a restart, holds the same result.
#include "Acceptance/Driver/BooleanScenario.h"

#include <cmath>

using namespace Acceptance;

TEST_F(BooleanScenario, BooleansOfOverlappingCubes) {
    QRect box;
    // The reds span the two cubes: 3 inches across, 2 high.
    ASSERT_TRUE(OpenRedDrawing("OverlappingRedCubes.mvu", 1.5, &box));
    const QPoint onFirst = OnScreen(box, -1, 0, 2, 2, -0.6, 1);
    const QPoint onSecond = OnScreen(box, -1, 0, 2, 2, 1.6, 1);
    auto resultFile = [&](int subtype) {
        return FilesFolder() + "/result-" + std::to_string(subtype) + ".mvu";
    };
    auto near = [](double volume) {
        return [volume](const SolidVolume& s) { return std::fabs(s.volume - volume) < 1e-6; };
    };

    const struct {
        UtilsCell cell;
        const char* firstPrompt;
        const char* secondPrompt; // null: both cubes in one pick
        int subtype;
        double volume;
        double centreX;
        double widthInInches; // of the reds once the result shows
    } cases[] = {{Unite, "first solid to unite", "unite with it", 200, 12, 0.5, 3},
                 {Subtract, "solid to subtract from", "to subtract", 201, 4, -0.5, 1},
                 {Intersect, "two solids to intersect", nullptr, 202, 4, 0.5, 1}};
    std::vector<SolidVolume> solids;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.subtype);
        ASSERT_TRUE(PickUtilsTool(c.cell, c.firstPrompt));
        ClickAt(onFirst);
        if (c.secondPrompt) {
            ASSERT_TRUE(WaitForPrompt(c.secondPrompt));
        }
        ClickAt(onSecond);
        SolidVolume result{};
        ASSERT_TRUE(WaitForSavedSolid("result", c.subtype, near(c.volume), &result))
            << "no result of volume " << c.volume << ": " << result.volume;
        EXPECT_NEAR(result.centroid[0], c.centreX, 1e-6);
        int width = 0;
        EXPECT_TRUE(WaitForRedWidth("the result alone", box, int(box.width() * c.widthInInches / 3), &width))
            << width << " pixels across";
        EXPECT_TRUE(RedSolidShaded(desktop.Grab())) << "the result is not shaded";
        solids = SaveAndRead("inputs");
        EXPECT_EQ(CountSubtype(solids, 120), 2) << "the cubes stay in the drawing, owned by the result";
        if (c.subtype == 202)
            break;
        ASSERT_TRUE(SaveAs(resultFile(c.subtype)));
        ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
        EXPECT_TRUE(WaitForSavedWithout("undone", c.subtype, 120, 2, &solids)) << "Undo left the result";
        EXPECT_TRUE(WaitForRedWidth("both cubes again", box, box.width(), &width))
            << width << " pixels across";
    }
    const std::string kept = FilesFolder() + "/intersected.mvu";
    ASSERT_TRUE(SaveAs(kept));
    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    ASSERT_TRUE(WaitForSavedWithout("undone", 202, 120, 2, &solids)) << "Undo left the intersection";

    // Ctrl held while the tool is picked: the tool cube stays shown beside what is left of the first.
    ASSERT_TRUE(PickUtilsTool(Subtract, "solid to subtract from"));
    ClickAt(onFirst);
    ASSERT_TRUE(WaitForPrompt("to subtract"));
    desktop.KeyDown("Control_L");
    ClickAt(onSecond);
    // The pass is over when the tool asks for the next body to keep.
    const bool passed = WaitForPrompt("solid to subtract from");
    desktop.KeyUp("Control_L");
    ASSERT_TRUE(passed);
    SolidVolume kept201{};
    ASSERT_TRUE(WaitForSavedSolid("kept-tools", 201, near(4), &kept201))
        << "no subtraction with the tool kept: " << kept201.volume;
    int width = 0;
    EXPECT_TRUE(WaitForRedWidth("the result and the tool", box, box.width(), &width))
        << width << " pixels across: the tool cube does not show";

    ASSERT_TRUE(ExitProgram());
    ASSERT_TRUE(StartAndWait({kept}));
    SolidVolume reopened{};
    EXPECT_TRUE(WaitForSavedSolid("reopened", 202, near(4), &reopened))
        << "the reopened drawing holds no intersection of volume 4: " << reopened.volume;
    // The union and the subtraction, saved before their Undo, open with their results rebuilt too.
    for (const auto& c : {cases[0], cases[1]}) {
        SCOPED_TRACE(c.subtype);
        ASSERT_TRUE(OpenFile(resultFile(c.subtype)));
        EXPECT_TRUE(WaitForSavedSolid("reopened", c.subtype, near(c.volume), &reopened))
            << "the reopened drawing holds no result of volume " << c.volume << ": " << reopened.volume;
    }
}
