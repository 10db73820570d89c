// On a drawing of two red 2-inch cubes seen from the top (centred at (0, 0) and (6, 0), bases on z = 0)
// in millimetres, the assembly cell of the transformed-copy flyout mates the first cube's top face with
// the second's: saved, an assembly constraint (subtype 45) holds the first cube turned over onto the second
// cube's top plane (centroid z = 3, volume 8), its faces opposed and touching; 10 typed into the distance
// field lifts it by 10 mm (10 / 25.4 in), and one Undo takes that back. Two picks on one cube, and an
// insert whose second face is planar, are refused with their boxes and build nothing. With Ctrl held at
// the second pick the first cube itself moves there (at the 10 mm still remembered) and nothing is made;
// Undo puts it back.
#include "Acceptance/Driver/BooleanScenario.h"

#include <cmath>

using namespace Acceptance;

namespace {

const std::vector<std::string> kMateCopyCells = {"XLATE_PATH", "XFORM_ALIGN", "ASSEMBLY_CONNECT",
                                                 "WARP_STRETCH", "WARP_TWIST"};
constexpr double kMateTolerance = 1e-6;

class MateCubesScenario : public BooleanScenario {
protected:
    // The screen point over the drawing's (x, y), the reds spanning x from -1 to 7 and y from -1 to 1.
    QPoint Over(double x, double y) const { return OnScreen(box, -1, -1, 7, 1, x, y); }
    // A click on a cube's top face: the click offers the top and the bottom face, the nearest first.
    bool PickTopFace(double x) {
        const std::set<unsigned long> before = WindowIds();
        ClickAt(Over(x, 0));
        return ChooseFromPickList(before, "Face");
    }
    // Waits for the warning box that reads the words, and closes it.
    bool RefusedWith(const std::set<unsigned long>& before, const std::string& words) {
        TopWindow warning;
        if (!WaitForNewWindow(before, &warning, seconds(20))) {
            Note("no box for \"" + words + "\"");
            return false;
        }
        const std::string text = JoinWords(ReadWindowText(warning));
        if (!Reads(text, words)) {
            Note("the box reads: " + text);
            return false;
        }
        return DismissBox(warning) && WaitForWindowGone(warning.title);
    }
    // Saves until a solid of the subtype stands with its centroid at (x, y, z) and the volume 8.
    bool WaitForCubeAt(const std::string& stem, int subtype, double x, double y, double z,
                       SolidVolume* found) {
        return WaitForSavedSolid(
            stem, subtype,
            [&](const SolidVolume& s) {
                return std::fabs(s.volume - 8) < kMateTolerance &&
                       std::fabs(s.centroid[0] - x) < kMateTolerance &&
                       std::fabs(s.centroid[1] - y) < kMateTolerance &&
                       std::fabs(s.centroid[2] - z) < kMateTolerance;
            },
            found);
    }
    bool ChooseSubTool(int cell, const std::string& prompt) {
        std::vector<QPoint> cells;
        if (!WaitUntil(
                [&] {
                    cells = SubToolCells();
                    return cells.size() == 4;
                },
                seconds(10))) {
            Note(std::to_string(cells.size()) + " sub-tools of the assembly command");
            return false;
        }
        ClickAt(cells[size_t(cell)]);
        return WaitForPrompt(prompt);
    }

    QRect box;
};

} // namespace

TEST_F(MateCubesScenario, MateTwoCubes) {
    ASSERT_TRUE(OpenRedDrawing("TwoRedCubes.mvu", 4.0, &box));
    ASSERT_TRUE(ChooseMillimetres());
    ASSERT_TRUE(PickFlyoutCell(kMateCopyCells, 2, 5));
    ASSERT_TRUE(WaitForPrompt("Mate: pick the face of the part to move")) << "the command starts in mate";

    // Both faces on one cube: refused.
    ASSERT_TRUE(PickTopFace(0));
    ASSERT_TRUE(WaitForPrompt("pick the face to mate it with"));
    std::set<unsigned long> before = WindowIds();
    ASSERT_TRUE(PickTopFace(0));
    ASSERT_TRUE(RefusedWith(before, "same part"));

    // An insert into a planar face: refused.
    ASSERT_TRUE(ChooseSubTool(3, "Insert: pick the axis face"));
    ASSERT_TRUE(PickTopFace(0));
    ASSERT_TRUE(WaitForPrompt("cylinder or cone face"));
    before = WindowIds();
    ASSERT_TRUE(PickTopFace(6));
    ASSERT_TRUE(RefusedWith(before, "not of the kind"));
    std::vector<SolidVolume> solids = SaveAndRead("refused");
    EXPECT_EQ(CountSubtype(solids, 45), 0) << "a refusal built a constraint";

    // The mate: the first cube turned over onto the second's top plane.
    ASSERT_TRUE(ChooseSubTool(1, "Mate: pick the face of the part to move"));
    ASSERT_TRUE(PickTopFace(0));
    ASSERT_TRUE(WaitForPrompt("pick the face to mate it with"));
    ASSERT_TRUE(PickTopFace(6));
    SolidVolume mated{};
    ASSERT_TRUE(WaitForCubeAt("mated", 45, 0, 0, 3, &mated))
        << "no constraint holding the cube on the top plane: centroid z " << mated.centroid[2];
    solids = SaveAndRead("mated");
    EXPECT_EQ(CountSubtype(solids, 45), 1);
    SolidVolume fixed{};
    EXPECT_TRUE(WaitForCubeAt("fixed", 120, 6, 0, 1, &fixed)) << "the second cube moved";

    const double lifted = 3 + 10 / 25.4;
    ASSERT_TRUE(TypeIntoField("Distance:", "10"));
    EXPECT_TRUE(WaitForCubeAt("offset", 45, 0, 0, lifted, &mated))
        << "10 mm typed gave centroid z " << mated.centroid[2];
    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitForCubeAt("offset-undone", 45, 0, 0, 3, &mated))
        << "Undo of the offset left centroid z " << mated.centroid[2];
    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitUntil(
        [&] {
            solids = SaveAndRead("mate-undone");
            return !solids.empty() && CountSubtype(solids, 45) == 0;
        },
        seconds(20)))
        << "a second Undo left the constraint";
    SolidVolume back{};
    ASSERT_TRUE(WaitForCubeAt("cube-back", 120, 0, 0, 1, &back)) << "the first cube did not come back";

    // With Ctrl held at the second pick the cube itself moves and nothing is made.
    const size_t count = SaveAndRead("before-move").size();
    ASSERT_TRUE(WaitForPrompt("Mate: pick the face of the part to move"));
    ASSERT_TRUE(PickTopFace(0));
    ASSERT_TRUE(WaitForPrompt("pick the face to mate it with"));
    desktop.KeyDown("Control_L");
    const bool picked = PickTopFace(6);
    desktop.KeyUp("Control_L");
    ASSERT_TRUE(picked);
    SolidVolume moved{};
    // The remembered offset holds for the move too.
    ASSERT_TRUE(WaitForCubeAt("moved", 120, 0, 0, lifted, &moved)) << "Ctrl left the first cube where it was";
    solids = SaveAndRead("moved");
    EXPECT_EQ(CountSubtype(solids, 45), 0) << "the move made a constraint";
    EXPECT_EQ(solids.size(), count) << "the move made a solid";
    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitForCubeAt("move-undone", 120, 0, 0, 1, &back)) << "Undo did not put the cube back";
}
