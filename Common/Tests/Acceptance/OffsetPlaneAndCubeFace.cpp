// On a drawing of a red 2-inch cube (-1 <= x, y <= 1, 0 <= z <= 2) seen from the top beside the symbols of
// the infinite planes x = 0 and x = 3, the offset cell of the Surface Features flyout with the plane x = 0
// and the cube's top face picked together (Shift held; the top face is the first the Pick Object list
// offers under the click) makes, at the distance 0.25 the Distance field
// reads, one copy of the plane and one offset surface of the face: saved, the drawing holds three planes
// and one offset surface (subtype 223) of area 4 lying on z = 2.25. Typing 1 into the Distance field moves
// that surface to z = 3 in one step: Edit > Undo puts it back on z = 2.25 and keeps the plane's copy.
// Saved, the program ended and started again with the file, the drawing still holds the three planes and
// the offset surface on z = 2.25.
#include "Acceptance/Driver/BooleanScenario.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>

using namespace Acceptance;

TEST_F(BooleanScenario, OffsetPlaneAndCubeFace) {
    // Points inside the top face's square, lifted to the height the offset should have.
    const auto facePointsAt = [&](double z) {
        const std::string path = FilesFolder() + "/face-at-" + std::to_string(int(z * 100)) + ".txt";
        std::ofstream out(path);
        for (const double x : {-0.75, 0.0, 0.75})
            for (const double y : {-0.75, 0.0, 0.75})
                out << x << " " << y << " " << z << "\n";
        return path;
    };
    const auto countOf = [](const std::vector<EntityContents>& contents, int kind, int subtype) {
        return int(std::count_if(contents.begin(), contents.end(), [&](const EntityContents& e) {
            return e.kind == kind && (subtype < 0 || e.subtype == subtype);
        }));
    };
    const auto offsetOf = [](const std::vector<EntityContents>& contents) {
        for (const EntityContents& e : contents)
            if (e.kind == 15 && e.subtype == 223)
                return e;
        return EntityContents{};
    };
    std::vector<EntityContents> contents;
    int step = 0;
    // Saves until the drawing holds three planes and one offset surface that lies on z (within 1e-6, its
    // area 4 within 1e-6).
    const auto savedAt = [&](double z) {
        const std::string points = facePointsAt(z);
        return WaitUntil(
            [&] {
                const std::string path = FilesFolder() + "/offset-" + std::to_string(++step) + ".mvu";
                if (!SaveAs(path) || !ReadDrawingContents(path, &contents, points))
                    return false;
                const EntityContents offset = offsetOf(contents);
                return countOf(contents, 2, -1) == 3 && countOf(contents, 15, 223) == 1 &&
                       offset.farthest >= 0 && offset.farthest < 1e-6 && std::fabs(offset.area - 4) < 1e-6;
            },
            seconds(20));
    };
    const auto describe = [&] {
        const EntityContents offset = offsetOf(contents);
        return std::to_string(countOf(contents, 2, -1)) + " planes, " +
               std::to_string(countOf(contents, 15, 223)) + " offset surfaces, the offset " +
               std::to_string(offset.farthest) + " off the height, area " + std::to_string(offset.area);
    };

    QRect box;
    ASSERT_TRUE(OpenRedDrawing("RedCubeAndPlanes.mvu", 1.0, &box, {"Zoom to Fit"}));
    const QPoint onTop = OnScreen(box, -1, -1, 1, 1, -0.5, 0.5);
    const QPoint middlePlane = OnScreen(box, -1, -1, 1, 1, 0, -2);

    ASSERT_TRUE(
        PickFlyoutCell({"OFFSET", "BLENDSURF", "DRAFTSURFACE", "FILLET_SURFACE", "TANGENT_COVER"}, 0, 5));
    // Its field shows the distance the offsets are made at.
    ASSERT_TRUE(WaitForPrompt("Distance")) << "the offset cell did not start";
    // Shift keeps the pick going after the plane; the click on the cube finds its top and bottom faces
    // under it, and the Pick Object list offers the nearer, the top, first. Letting Shift go after the
    // choice ends the pick.
    desktop.KeyDown("Shift_L");
    ClickAt(middlePlane);
    const std::set<unsigned long> before = WindowIds();
    ClickAt(onTop);
    const bool listed = ChooseFromPickList(before, "Face");
    desktop.KeyUp("Shift_L");
    ASSERT_TRUE(listed) << "no Pick Object list of the cube's faces";
    EXPECT_TRUE(savedAt(2.25)) << "after the pick: " << describe();

    ASSERT_TRUE(TypeIntoField("Distance:", "1"));
    EXPECT_TRUE(savedAt(3)) << "after 1 typed: " << describe();
    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    EXPECT_TRUE(savedAt(2.25)) << "after one undo: " << describe();

    const std::string kept = FilesFolder() + "/kept.mvu";
    ASSERT_TRUE(SaveAs(kept));
    ASSERT_TRUE(ChooseMenuItem("File", "Exit"));
    ASSERT_TRUE(WaitForExit(Program(), seconds(15), nullptr));
    ASSERT_TRUE(StartAndWait({kept}));
    ASSERT_TRUE(FindDrawingArea());
    EXPECT_TRUE(savedAt(2.25)) << "after the restart: " << describe();
}
