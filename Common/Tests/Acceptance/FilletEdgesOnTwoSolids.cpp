// On a drawing of two red 2-inch cubes well apart, seen isometrically, the fillet tool waiting for edges
// or faces and an edge of each cube's top face clicked in one pick (Shift held): the pick is refused with
// the box "The edges to blend must all lie on one solid." and nothing is rounded: saved after Escape, the
// two cubes of volume 8 each and no round.
#include "Acceptance/Driver/BlendScenario.h"

#include <QFile>

#include <cmath>

using namespace Acceptance;

TEST_F(BlendScenario, FilletEdgesOnTwoSolids) {
    const std::string drawing = FilesFolder() + "/cubes.mvu";
    QImage still;
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Solids/TwoRedCubes.mvu", QString::fromStdString(drawing)));
    ASSERT_TRUE(StartWithRedSolid(drawing, &still));
    ASSERT_TRUE(ChooseMenuItem("View", "Isometric"));
    // Seen isometrically each cube is a hexagon a little taller than wide, the two side by side: each
    // half of the box round both holds one.
    QRect left, right;
    auto halves = [&](const QImage& screen) {
        const QRect both = BoxOfReds(screen, Area());
        left = BoxOfReds(screen, QRect(both.left(), Area().top(), both.width() / 2, Area().height()));
        right = BoxOfReds(screen, QRect(both.center().x(), Area().top(), both.right() - both.center().x() + 1,
                                        Area().height()));
        auto hexagon = [](const QRect& box) {
            return box.width() > 40 && box.height() > box.width() * 1.05 && box.height() < box.width() * 1.3;
        };
        return hexagon(left) && hexagon(right) && left.right() < right.left();
    };
    ASSERT_TRUE(WaitForScreen("two cubes seen isometrically", halves, seconds(10)));
    ASSERT_TRUE(WaitForStillCone("the isometric cubes settled", &still));
    ASSERT_TRUE(halves(still));

    ASSERT_TRUE(PickFeatureTool(Fillet, "Pick the edges or faces to blend"));
    const std::set<unsigned long> before = WindowIds();
    ShiftClicks({BackLeftEdge(left), BackLeftEdge(right)});
    EXPECT_TRUE(ExpectBox(before, "The edges to blend must all lie on one solid."));

    desktop.Key("Escape");
    const std::vector<SolidVolume> solids = SaveAndRead("refused-two");
    EXPECT_EQ(CountSubtype(solids, 235), 0);
    ASSERT_EQ(CountSubtype(solids, 120), 2);
    for (const SolidVolume& s : solids)
        if (s.subtype == 120) {
            EXPECT_NEAR(s.volume, 8, 1e-6) << "a cube changed";
        }
}
