// The drawing-wide passes: zoom to extents, the drawing box, and purging.
#include "Model/DrawingPasses.h"

#include "DrawingWindowFixture.h"
#include "Model/DrawingExtents.h"

namespace {

class DrawingPassesTest : public DrawingWindowFixture {};

// The margin is 5 % of the box's width of 100, so x runs from 5 to 115. The height of 50 is then
// widened to the same 110 about its centre at 45, giving -10 to 100.
TEST_F(DrawingPassesTest, ZoomToExtentsFramesTheDrawingsBox) {
    AddLine(Vec3{10, 20, 0}, Vec3{60, 30, 0});
    AddLine(Vec3{40, 25, 0}, Vec3{110, 70, 0});
    view.ZoomToExtents(false, false);
    // The box (10, 20)-(110, 70) with a margin of 5 % each side, widened to the window's square shape.
    EXPECT_NEAR(view.viewMin.x, 5.0, 1e-9);
    EXPECT_NEAR(view.viewMax.x, 115.0, 1e-9);
    EXPECT_NEAR((view.viewMin.y + view.viewMax.y) / 2, 45.0, 1e-9);
    EXPECT_NEAR(view.viewMax.y - view.viewMin.y, 110.0, 1e-9);
}

TEST_F(DrawingPassesTest, DrawingExtentsByModeAndTheDrawingBox) {
    LineStandIn* a = AddLine(Vec3{10, 20, 0}, Vec3{60, 30, 5});
    AddLine(Vec3{40, 25, 0}, Vec3{110, 70, 0});
    LineStandIn* hidden = AddLine(Vec3{-50, -50, 0}, Vec3{0, 0, 0});
    // Were the hidden line counted, the minimum would drop to -50. Mode 1 also stores its result
    // as the drawing box and marks it valid.
    hidden->attributes.displayed = 0;
    double x0, y0, z0, x1, y1, z1;
    ComputeDrawingExtents(1, x0, y0, z0, x1, y1, z1, 0);
    EXPECT_EQ((std::vector<double>{x0, y0, z0, x1, y1, z1}), (std::vector<double>{10, 20, 0, 110, 70, 5}));
    EXPECT_EQ(state.drawingMin.x, 10);
    EXPECT_EQ(state.drawingMax.y, 70);
    EXPECT_EQ(state.extentsValid, 1);

    a->attributes.selected = 1;
    // Mode 3 takes the selected entities alone, so the second line's 110 and 70 no longer show.
    ComputeDrawingExtents(3, x0, y0, z0, x1, y1, z1, 0);
    EXPECT_EQ((std::vector<double>{x0, y0, x1, y1}), (std::vector<double>{10, 20, 60, 30}));
}

// The returned box stays inverted when nothing is displayed, while the stored drawing box falls
// back to -10 to 10, a usable size.
TEST_F(DrawingPassesTest, AnEmptyDrawingLeavesTheBoxEmptyAndTheDrawingBoxAtTen) {
    LineStandIn* hidden = AddLine(Vec3{-50, -50, 0}, Vec3{0, 0, 0});
    hidden->attributes.displayed = 0;
    double x0, y0, z0, x1, y1, z1;
    ComputeDrawingExtents(1, x0, y0, z0, x1, y1, z1, 0);
    EXPECT_EQ(x0, 1e12);
    EXPECT_EQ(x1, -1e12);
    EXPECT_EQ(state.drawingMin.x, -10);
    EXPECT_EQ(state.drawingMax.z, 10);
    // The centre starts at 1 so that the 0 read back proves it was written. The result is 1 even
    // for an empty box, so it can't be used to tell whether anything was found.
    Vec3 centre{1, 1, 1}, min, max;
    EXPECT_EQ(ComputeVisibleExtents(2, centre, min, max), 1);
    EXPECT_EQ(centre.x, 0);
    EXPECT_EQ(min.x, 1e12);
}

TEST_F(DrawingPassesTest, PurgeDeletesOnlyEntitiesMarkedForIt) {
    LineStandIn* kept = AddLine(Vec3{10, 20, 0}, Vec3{60, 30, 0});
    LineStandIn* undoable = AddLine(Vec3{10, 20, 0}, Vec3{60, 30, 0});
    LineStandIn* purged = AddLine(Vec3{10, 20, 0}, Vec3{60, 30, 0});
    undoable->attributes.erased = kErasedUndoable;
    purged->attributes.erased = kErasedPurge;
    // The entity is selected before the purge, which must drop its selection record too, or the
    // selection would still refer to a deleted entity.
    selection.SelectEntity(purged, false, 1, true);
    PurgeErasedEntities(nullptr);
    EXPECT_NE(list.FindNode(kept), nullptr);
    EXPECT_NE(list.FindNode(undoable), nullptr);
    // Two nodes remain, the kept and the undoable one. Counting them avoids using the pointer to
    // the purged entity.
    EXPECT_EQ(list.head->next->next, nullptr);
    EXPECT_EQ(selection.recordCount, 0);
}

} // namespace
