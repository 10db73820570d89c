// Points on a face: with the face-grid tool picked from the Point flyout and the grid's counts typed (3
// across, 4 along), a click on the shaded cone's sloping side, seen from the top over its base, offers
// both faces in the Pick Object list; the side chosen there gets the grid. Saved, the drawing holds the
// cone, one grid master and the grid's points: 3 rows of 4, less the row that would fall on the tip,
// where the side's rows meet in one point (2 x 4 = 8 points).
#include "Acceptance/Driver/ConeScenario.h"

using namespace Acceptance;

namespace {

constexpr int kPointKind = 8, kPlainPoint = 0, kGridMaster = 52;
constexpr int kAcross = 3, kAlong = 4;

} // namespace

TEST_F(ConeScenario, FaceGridOnCone) {
    ASSERT_GT(MakeShadedCone(), 0);
    ASSERT_TRUE(PickFromFlyout({"POINT", "POINT_ALONG_CURVE", "POINT_ALONG_SURFACE"}, "POINT_ALONG_SURFACE"));
    ASSERT_TRUE(WaitForPrompt("face"));
    ASSERT_TRUE(TypeIntoField("Across:", std::to_string(kAcross), "Tab"));
    ASSERT_TRUE(TypeIntoField("Along:", std::to_string(kAlong), "Return"));

    const QPoint away = Area().bottomRight() - QPoint(30, 30);
    desktop.MoveTo(away.x(), away.y());
    QImage before;
    ASSERT_TRUE(WaitForStillCone("the cone before the pick", &before));
    // Off the apex, on the cone's sloping face, which covers the base seen from the top.
    const QPoint onFace = Area().center() + QPoint(40, 25);
    desktop.Glide(onFace.x(), onFace.y());
    const std::set<unsigned long> windows = WindowIds();
    desktop.Click(onFace.x(), onFace.y());
    ASSERT_TRUE(ChooseFromPickList(windows, "Face 1")) << "the click offered no choice of the cone's faces";
    desktop.MoveTo(away.x(), away.y());

    const std::string path = FilesFolder() + "/grid.mvu";
    std::vector<EntityContents> entities;
    // The pick list closes once the choice is taken, and the grid is made with it.
    ASSERT_TRUE(SaveAs(path));
    ASSERT_TRUE(ReadDrawingContents(path, &entities));
    int masters = 0, points = 0;
    for (const EntityContents& e : entities) {
        masters += e.kind == kPointKind && e.subtype == kGridMaster;
        points += e.kind == kPointKind && e.subtype == kPlainPoint;
    }
    EXPECT_EQ(masters, 1);
    EXPECT_EQ(points, (kAcross - 1) * kAlong)
        << "the grid of " << kAcross << " by " << kAlong << " on the side";
}
