// On a drawing of a red 2-inch cube seen isometrically, the deform cell's point mode: the cube's top face
// picked, a point on it off its middle and a point above the cube given make a deform feature (subtype 244)
// of mode 1 whose face point is the one given (its face parameters away from the middle 0.5, 0.5), and the
// command then offers the handle to drag; a click far from the handle ends that and the command asks for
// the next face.
#include "Acceptance/Driver/BlendScenario.h"

#include <cmath>

using namespace Acceptance;

TEST_F(BlendScenario, DeformCubeAtPoint) {
    QRect hexagon;
    ASSERT_TRUE(OpenIsometricCube(&hexagon));
    ASSERT_TRUE(PickFlyoutCell({"LOCAL_DRAFT", "LOCAL_MATCH", "LOCAL_MOVE", "LOCAL_OFFSET", "LOCAL_REMOVE",
                                "LOCAL_REPLACE", "SOLID_PARTLINE", "DEFORM_PRESSURE", "SOLID_PATTERN"},
                               7, 9) &&
                WaitForPrompt("Pick the face to deform by pressure"));
    std::vector<QPoint> cells;
    ASSERT_TRUE(WaitUntil(
        [&] {
            cells = SubToolCells();
            return cells.size() == 3;
        },
        seconds(10)))
        << cells.size() << " sub-tools of the deform command";
    ClickAt(cells[1]);
    ASSERT_TRUE(WaitForPrompt("Pick the face to deform at a point"));
    const std::set<unsigned long> before = WindowIds();
    ClickAt(OnTopFace(hexagon));
    ASSERT_TRUE(ChooseFromPickList(before, "Face"));
    ASSERT_TRUE(WaitForPrompt("Give the point on the face to deform"));
    // Left of the top face's middle, then well above the cube.
    const QPoint onFace = OnTopFace(hexagon) - QPoint(hexagon.width() / 6, 0);
    ClickAt(onFace);
    ASSERT_TRUE(WaitForPrompt("Give the point the face moves to"));
    ClickAt(QPoint(onFace.x(), hexagon.top() - hexagon.height() / 3));
    ASSERT_TRUE(WaitForPrompt("Drag the deformation point")) << "no handle offered";

    SolidVolume deformed{};
    ASSERT_TRUE(WaitForSavedSolid(
        "at-point", 244,
        [](const SolidVolume& s) {
            return s.optionWords[0] == 1 && s.volume > 0 &&
                   (std::fabs(s.values[3] - 0.5) > 0.01 || std::fabs(s.values[4] - 0.5) > 0.01);
        },
        &deformed))
        << "no point deformation at the given point: mode " << deformed.optionWords[0] << ", face point ("
        << deformed.values[3] << ", " << deformed.values[4] << ")";
    EXPECT_EQ(deformed.values[0], 500);

    // A click far from the handle ends the adjustment.
    ClickAt(QPoint(Area().right() - 40, Area().bottom() - 40));
    EXPECT_TRUE(WaitForPrompt("Pick the face to deform at a point")) << "the adjustment did not end";
}
