// File > Open of a Wavefront OBJ file: a square roof of a quad and two fanned pentagons over a 4 x 2
// plan shows in the window, and the drawing saved then holds one mesh of its faces (a quad, and each
// pentagon as three triangles) spanning the file's vertices.
#include "Acceptance/Driver/Scenario.h"

#include <fstream>

using namespace Acceptance;

TEST_F(Scenario, ObjOpenMesh) {
    const std::string obj = FilesFolder() + "/roof.obj";
    const std::string saved = FilesFolder() + "/roof.mvu";
    std::ofstream(obj) << "# a roof\ng roof\nv 0 0 0\nv 4 0 0\nv 4 2 0\nv 0 2 0\nv 2 1 1.5\n"
                          "v 0 0 -1\nv 4 0 -1\nv 4 2 -1\nv 0 2 -1\n"
                          "f 1 2 3 4\nf 6/1/1 7//1 2 5 1\nf 9 8 3 5 4\n";
    ASSERT_TRUE(StartAndWait());
    TopWindow frame;
    ASSERT_TRUE(WaitForFrame(&frame));
    const QRect area = DrawingArea(frame);
    const QImage empty = Look("the empty drawing");

    ASSERT_TRUE(OpenFile(obj));
    int changed = 0;
    EXPECT_TRUE(WaitForScreen(
        "the roof",
        [&](const QImage& s) {
            return (changed = CountChanged(empty, s, area)) > area.width() * area.height() / 50;
        },
        seconds(30)))
        << changed << " pixels changed";

    ASSERT_TRUE(SaveAs(saved));
    std::vector<EntityContents> entities;
    ASSERT_TRUE(
        WaitUntil([&] { return ReadDrawingContents(saved, &entities) && !entities.empty(); }, seconds(20)));
    ASSERT_EQ(entities.size(), 1u);
    EXPECT_EQ(entities[0].kind, 3);
    EXPECT_EQ(entities[0].facets, 7);
    const double low[3] = {0, 0, -1}, high[3] = {4, 2, 1.5};
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(entities[0].low[k], low[k], 1e-6) << k;
        EXPECT_NEAR(entities[0].high[k], high[k], 1e-6) << k;
    }
}
