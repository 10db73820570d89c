// On a drawing of a red 2-inch cube seen isometrically, the fillet tool of the Solid Features flyout and
// clicks on two parallel edges of its top face that share no vertex (Shift held) round both edges with
// the radius 0.5: saved, one general round of volume 8 - 2 (1 - pi/4) 0.25 x 2 stands for the cube, with
// one item for each edge holding the edge's two faces of the cube (the top face shared), the radius and
// the smooth-chain flag. Typing 0.25 into the Radius field rebuilds that round in one undo step: Edit >
// Undo takes the new radius back and a second Undo gives the sharp cube back. The program ended and
// started again with the drawing saved after the typed radius holds the same round.
#include "Acceptance/Driver/BlendScenario.h"

#include <algorithm>
#include <cmath>

using namespace Acceptance;

namespace {

constexpr double kFilletPi = 3.14159265358979323846;

// The cube less rounds of the radius along two of its edges.
double TwoRoundsVolume(double radius) {
    return 8 - 2 * (1 - kFilletPi / 4) * radius * radius * 2;
}

} // namespace

TEST_F(BlendScenario, FilletTwoCubeEdges) {
    QRect hexagon;
    ASSERT_TRUE(OpenIsometricCube(&hexagon));
    ASSERT_TRUE(PickFeatureTool(Fillet, "Pick the edges or faces to blend"));
    ShiftClicks({BackLeftEdge(hexagon), FrontRightEdge(hexagon)});

    auto near = [](double radius) {
        return
            [radius](const SolidVolume& s) { return std::fabs(s.volume - TwoRoundsVolume(radius)) < 1e-4; };
    };
    SolidVolume round{};
    ASSERT_TRUE(WaitForSavedSolid("rounded", 235, near(0.5), &round))
        << "no round of radius 0.5 on two edges was made: " << round.volume;
    const std::vector<SolidVolume> first = SaveAndRead("rounded-items");
    ASSERT_EQ(CountSubtype(first, 235), 1);
    ASSERT_EQ(CountSubtype(first, 120), 1) << "the cube stays in the drawing, owned by the round";
    std::vector<int> cubeFaces;
    for (const SolidVolume& s : first)
        if (s.subtype == 120)
            cubeFaces = s.faceIds;
        else if (s.subtype == 235)
            round = s;
    ASSERT_EQ(round.items.size(), 2u);
    EXPECT_NE(round.items[0].key, round.items[1].key);
    std::vector<int> faces;
    for (const SolidVolume::Item& item : round.items) {
        EXPECT_EQ(item.first, 0.5);
        EXPECT_EQ(item.flag, 1);
        for (int face : {item.face1, item.face2}) {
            EXPECT_NE(std::find(cubeFaces.begin(), cubeFaces.end(), face), cubeFaces.end()) << face;
            faces.push_back(face);
        }
    }
    std::sort(faces.begin(), faces.end());
    EXPECT_EQ(std::unique(faces.begin(), faces.end()) - faces.begin(), 3)
        << "two edges of one face, no other";

    ASSERT_TRUE(TypeIntoField("Radius:", "0.25"));
    EXPECT_TRUE(WaitForSavedSolid("retyped", 235, near(0.25), &round))
        << "the typed radius did not rebuild the round: " << round.volume;
    const std::string kept = FilesFolder() + "/kept.mvu";
    ASSERT_TRUE(SaveAs(kept));

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(WaitForSavedSolid("undone-radius", 235, near(0.5), &round))
        << "Undo did not give the radius 0.5 back: " << round.volume;
    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    std::vector<SolidVolume> sharp;
    EXPECT_TRUE(WaitUntil(
        [&] {
            sharp = SaveAndRead("undone-round");
            return CountSubtype(sharp, 235) == 0 && CountSubtype(sharp, 120) == 1;
        },
        seconds(20)))
        << "the second Undo did not give the sharp cube back";
    for (const SolidVolume& s : sharp)
        if (s.subtype == 120) {
            EXPECT_NEAR(s.volume, 8, 1e-9);
        }

    ASSERT_TRUE(ExitProgram());
    ASSERT_TRUE(StartAndWait({kept}));
    EXPECT_TRUE(WaitForSavedSolid("reopened", 235, near(0.25), &round))
        << "the reopened drawing holds no round of radius 0.25: " << round.volume;
}
