// A face of a solid is a profile too: with the extrusion along the normal, a click on the top face of the
// last of three 1-inch cubes (centred at x 0, 3 and 6 on the X axis) makes a sheet of that face and
// extrudes it 1 inch up, along the face's own normal (the first of the faces the Pick Object list offers
// under the click): a solid of volume 1 standing on the cube, centred at (6, 0, 1.5), saved beside the
// face sheet it was made from; the cubes (and the result solid that the face's pick names) stay as they
// were.
#include "Acceptance/Driver/ProfileScenario.h"

#include <QFile>

#include <algorithm>
#include <set>
#include <string>

using namespace Acceptance;

TEST_F(ProfileScenario, ExtrudeSolidFace) {
    const std::string drawing = FilesFolder() + "/ThreeCubes.mvu";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Solids/ThreeCubes.mvu", QString::fromStdString(drawing)));
    ASSERT_TRUE(StartAndWait({drawing}));
    ASSERT_TRUE(FindDrawingArea());
    QRect cubes;
    ASSERT_TRUE(WaitForScreen(
        "the three cubes",
        [&](const QImage& s) {
            cubes = FilledBox(s);
            return cubes.width() > 140 && cubes.height() > 20;
        },
        seconds(15)));
    ASSERT_TRUE(PickProfileTool(Extrude, "profile to extrude along a direction"));
    ASSERT_TRUE(ChooseOption("Direction", -1, "Pick the profile to extrude"));
    ASSERT_TRUE(WaitForPrompt("Normal"));
    // Seen from the top each cube is a square as high as the row of them: the last one's middle lies half
    // that in from the row's right end.
    const QPoint onLast(cubes.right() - cubes.height() / 2, cubes.center().y());
    desktop.Glide(onLast.x(), onLast.y());
    const std::set<unsigned long> before = WindowIds();
    desktop.Click(onLast.x(), onLast.y());
    // The top and the bottom face lie under the click: the list offers the nearer, the top, first.
    ASSERT_TRUE(ChooseFromPickList(before, "Face")) << "no Pick Object list of the cube's faces";

    std::vector<EntityContents> entities;
    std::vector<SolidVolume> solids;
    int saves = 0;
    ASSERT_TRUE(WaitUntil(
        [&] {
            solids = SavedSolids("face-extruded-" + std::to_string(++saves) + ".mvu", &entities);
            return std::any_of(solids.begin(), solids.end(),
                               [](const SolidVolume& v) { return v.subtype == 4; });
        },
        seconds(15)))
        << "no extrusion was made of the clicked face";
    int extrusions = 0;
    for (const SolidVolume& s : solids) {
        if (s.subtype != 4) {
            EXPECT_NEAR(s.volume, 1, 1e-6) << "a cube changed";
            continue;
        }
        ++extrusions;
        EXPECT_NEAR(s.volume, 1, 1e-6);
        EXPECT_NEAR(s.centroid[0], 6, 1e-6);
        EXPECT_NEAR(s.centroid[1], 0, 1e-6);
        EXPECT_NEAR(s.centroid[2], 1.5, 1e-6) << "the extrusion does not stand on the cube's top face";
    }
    EXPECT_EQ(extrusions, 1);
    EXPECT_EQ(CountKind(entities, 15, 57), 1) << "the face sheet is kept with the extrusion";
}
