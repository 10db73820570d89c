// On a drawing of a red 2-inch cube seen isometrically, the shell cell of the Solid Features flyout, a
// click on the cube and one on its top face hollow it with walls of the shown thickness 0.25 and the top
// left open: saved, a shell of volume 8 - 1.5 x 1.5 x 1.75 = 4.0625 stands for the cube, kept as its
// input. Typing 0 into the thickness field changes nothing; Edit > Undo gives the whole cube back. With
// Ctrl held as the face is picked, the shell's companion solid comes with it, in the same undo group.
#include "Acceptance/Driver/BlendScenario.h"

#include <cmath>

using namespace Acceptance;

TEST_F(BlendScenario, ShellCubeOpenTop) {
    QRect hexagon;
    ASSERT_TRUE(OpenIsometricCube(&hexagon));
    ASSERT_TRUE(PickFeatureTool(FeatureCell(4), "Pick the solid to shell"));
    // The cube is picked on its left face, away from where the face is then picked, so that the two
    // clicks never make a double click.
    ClickAt(QPoint(hexagon.left() + hexagon.width() / 4, hexagon.center().y() + hexagon.height() / 4));
    ASSERT_TRUE(WaitForPrompt("faces to leave open"));
    // The top face lies over the bottom one: the click offers both, the nearest first. Either left open
    // leaves the same volume.
    const std::set<unsigned long> before = WindowIds();
    ClickAt(OnTopFace(hexagon));
    ASSERT_TRUE(ChooseFromPickList(before, "Face"));
    auto near = [](double volume) {
        return [volume](const SolidVolume& s) { return std::fabs(s.volume - volume) < 1e-6; };
    };
    SolidVolume shell{};
    ASSERT_TRUE(WaitForSavedSolid("shelled", 230, near(4.0625), &shell))
        << "no shell of volume 4.0625: " << shell.volume;
    std::vector<SolidVolume> solids = SaveAndRead("inputs");
    EXPECT_EQ(CountSubtype(solids, 120), 1) << "the cube stays as the shell's input";
    EXPECT_EQ(CountSubtype(solids, 246), 0) << "a companion without Ctrl";

    ASSERT_TRUE(TypeIntoField("Distance:", "0"));
    ASSERT_TRUE(WaitForSavedSolid("typed-zero", 230, near(4.0625), &shell))
        << "the thickness 0 changed the shell: " << shell.volume;

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitUntil(
        [&] {
            solids = SaveAndRead("undone");
            return CountSubtype(solids, 230) == 0 && CountSubtype(solids, 120) == 1;
        },
        seconds(20)))
        << "Undo did not give the cube back";

    // With Ctrl held as the face is picked, the shell's companion (246) is made with it, and one Undo
    // takes both back.
    ASSERT_TRUE(WaitForPrompt("Pick the solid to shell"));
    ClickAt(QPoint(hexagon.left() + hexagon.width() / 4, hexagon.center().y() + hexagon.height() / 4));
    ASSERT_TRUE(WaitForPrompt("faces to leave open"));
    const std::set<unsigned long> again = WindowIds();
    desktop.KeyDown("Control_L");
    ClickAt(OnTopFace(hexagon));
    const bool chosen = ChooseFromPickList(again, "Face");
    desktop.KeyUp("Control_L");
    ASSERT_TRUE(chosen);
    ASSERT_TRUE(WaitUntil(
        [&] {
            solids = SaveAndRead("companion");
            return CountSubtype(solids, 230) == 1 && CountSubtype(solids, 246) == 1;
        },
        seconds(20)))
        << "no shell with its companion: " << CountSubtype(solids, 230) << " shells, "
        << CountSubtype(solids, 246) << " companions";
    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitUntil(
        [&] {
            solids = SaveAndRead("companion-undone");
            return CountSubtype(solids, 230) == 0 && CountSubtype(solids, 246) == 0 &&
                   CountSubtype(solids, 120) == 1;
        },
        seconds(20)))
        << "one Undo left " << CountSubtype(solids, 230) << " shells and " << CountSubtype(solids, 246)
        << " companions";
}
