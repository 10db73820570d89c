// An arbitrary triangle drawn with the polygon tool is double-clicked on a side with the Select tool:
// Object Info's Parameters tab lists its three corners ("Vertex 1 / 3") with the first corner's X as the
// saved drawing holds it. That X moved by 1 and applied moves the polygon's first point and its closing
// point on disk, the other two staying; Edit > Undo puts both back.
#include "Acceptance/Driver/ConeScenario.h"

#include <cmath>

using namespace Acceptance;

class PolygonVertexScenario : public ConeScenario {
protected:
    // The points of the drawing's one polygon, saved to the path.
    bool SavedPolygon(const std::string& path, std::vector<std::array<double, 3>>* points) {
        std::vector<EntityContents> read;
        if (!SaveAs(path) || !ReadDrawingContents(path, &read))
            return false;
        for (const EntityContents& entity : read)
            if (entity.kind == 7 && entity.subtype == 5) {
                *points = entity.points;
                return true;
            }
        Note(path + " holds no arbitrary polygon");
        return false;
    }
};

TEST_F(PolygonVertexScenario, ObjectInfoPolygonVertex) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());
    const QRect area = Area();
    const QImage before = Look("before");
    const std::vector<QPoint> corners = {
        {area.left() + area.width() * 3 / 10, area.top() + area.height() * 3 / 10},
        {area.left() + area.width() * 6 / 10, area.top() + area.height() * 3 / 10},
        {area.left() + area.width() * 4 / 10, area.top() + area.height() * 6 / 10}};
    ASSERT_TRUE(PickFromFlyout({"POLYGON_DIAGONALS"}, "POLY_ARB"));
    ASSERT_TRUE(ClickPolygonCorners(corners, before));
    desktop.Glide(corners[0].x(), corners[0].y());
    desktop.Click(corners[0].x(), corners[0].y());
    ASSERT_TRUE(WaitForPrompt("first point of the polygon")) << "clicking the first point did not close it";
    std::vector<std::array<double, 3>> made;
    ASSERT_TRUE(SavedPolygon(FilesFolder() + "/made.mvu", &made));
    ASSERT_EQ(made.size(), 4u) << "not three corners and the first again";

    TopWindow dialog;
    ASSERT_TRUE(DoubleClickForObjectInfo((corners[0] + corners[1]) / 2, &dialog));
    ASSERT_TRUE(WaitForRowCounter(dialog, "Vertex", 1, 3));
    double x0 = 0;
    ASSERT_TRUE(WaitUntil([&] { return ReadBesideLabel(dialog, "X", &x0); }, seconds(5)));
    EXPECT_NEAR(x0, made[0][0], 1e-3) << "the first corner's X as the drawing holds it";

    const double moved = x0 + 1;
    ASSERT_TRUE(TypeBesideLabel(dialog, "X", std::to_string(moved)));
    ClickObjectInfoApply(dialog);
    double shownX = 0;
    EXPECT_TRUE(
        WaitUntil([&] { return ReadBesideLabel(dialog, "X", &shownX) && std::fabs(shownX - moved) < 2e-3; },
                  seconds(15)))
        << "X of the first vertex reads " << shownX << " after Apply, not " << moved;
    std::vector<std::array<double, 3>> applied;
    ASSERT_TRUE(SavedPolygon(FilesFolder() + "/applied.mvu", &applied));
    ASSERT_EQ(applied.size(), 4u);
    EXPECT_NEAR(applied[0][0], moved, 1e-6);
    EXPECT_NEAR(applied[3][0], moved, 1e-6) << "the closing point follows the first";
    EXPECT_NEAR(applied[0][1], made[0][1], 1e-9);
    for (size_t i = 1; i < 3; ++i)
        for (size_t k = 0; k < 3; ++k)
            EXPECT_NEAR(applied[i][k], made[i][k], 1e-9) << "corner " << i + 1;

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    std::vector<std::array<double, 3>> undone;
    EXPECT_TRUE(WaitUntil(
        [&] { return ReadBesideLabel(dialog, "X", &shownX) && std::fabs(shownX - x0) < 2e-3; }, seconds(15)))
        << "X of the first vertex reads " << shownX << " after Undo, not " << x0;
    ASSERT_TRUE(SavedPolygon(FilesFolder() + "/undone.mvu", &undone));
    ASSERT_EQ(undone.size(), 4u);
    EXPECT_NEAR(undone[0][0], made[0][0], 1e-9);
    EXPECT_NEAR(undone[3][0], made[3][0], 1e-9);
}
