// A projected view pulled out of the box's model view (the front view, framed from (4, 4) to (10, -2)) on
// the sheet: with the view being edited, a Ctrl-drag of its frame's top side 100 pixels right and 20 up makes
// a new model view turned +90 degrees about the front view's screen-up axis, the view from the right, named
// "Right", exactly level with its source (its frame's top and bottom at 4 and -2 inches) and 100 pixels to
// the right (within a pixel and a half). Explode from the new view's menu (its tab) erases it, leaving its
// edges as plain sheet geometry, and one Edit > Undo brings the view back.
#include "Acceptance/SheetOfViews.h"

using namespace Acceptance;

namespace {

// The model views of a saved drawing whose frames lie right of the box.
std::vector<SavedView> SheetModelViews(const std::string& path) {
    std::vector<SavedView> views, out;
    if (ReadSavedViews(path, &views))
        for (const SavedView& v : views)
            if (v.subtype == 6 && v.points.size() >= 2 && v.points[0][0] > 2)
                out.push_back(v);
    return out;
}

} // namespace

TEST_F(SheetOfViewsScenario, ProjectedViewAndExplode) {
    ASSERT_TRUE(OpenSheetOfViews("projected.mvu"));
    const double pixel = 1.0 / sheet.perInch();
    ASSERT_TRUE(PlaceModelView(-3, 4.5, -1.5, 2));
    ASSERT_TRUE(EditBoxView(5, 3));

    const QPoint from = sheet.At(5, 4);
    desktop.Glide(from.x(), from.y());
    Drag(from, from + QPoint(100, -20), Control);
    const std::string pulled = FilesFolder() + "/pulled.mvu";
    ASSERT_TRUE(SaveAs(pulled));
    const std::vector<SavedView> views = SheetModelViews(pulled);
    ASSERT_EQ(views.size(), 2u) << "no projected view on disk";
    const SavedView& copy = views[1];
    EXPECT_NEAR(copy.points[0][1], 4, 1e-6) << "level with its source";
    EXPECT_NEAR(copy.points[1][1], -2, 1e-6) << "level with its source";
    EXPECT_NEAR(copy.points[0][0], 4 + 100 * pixel, 1.5 * pixel);
    EXPECT_NEAR(copy.points[1][0], 10 + 100 * pixel, 1.5 * pixel);
    const double length =
        std::hypot(copy.eye[0] - copy.ref[0], copy.eye[1] - copy.ref[1], copy.eye[2] - copy.ref[2]);
    ASSERT_GT(length, 0);
    EXPECT_NEAR((copy.eye[0] - copy.ref[0]) / length, 1, 1e-6) << "the view from the right";
    EXPECT_NEAR(copy.up[2] / std::hypot(copy.up[0], copy.up[1], copy.up[2]), 1, 1e-6);
    EXPECT_EQ(copy.name, "Right");

    // The new view is the one edited: its tab opens its menu.
    const QPoint corner = sheet.At(copy.points[0][0], copy.points[0][1]);
    std::set<unsigned long> before = WindowIds();
    desktop.Glide(corner.x() + 10, corner.y() + 5);
    desktop.Click(corner.x() + 10, corner.y() + 5);
    TopWindow menu;
    ASSERT_TRUE(WaitForNewWindow(before, &menu, seconds(10))) << "the tab opened no menu";
    ASSERT_TRUE(ClickText("the view menu", menu.frame, "Explode"));
    const std::string exploded = FilesFolder() + "/exploded.mvu";
    ASSERT_TRUE(SaveAs(exploded));
    EXPECT_EQ(SheetModelViews(exploded).size(), 1u) << "Explode left the view";
    std::vector<EntityContents> entities;
    ASSERT_TRUE(ReadDrawingContents(pulled, &entities));
    const size_t withView = entities.size();
    ASSERT_TRUE(ReadDrawingContents(exploded, &entities));
    // The view goes; its edges stay, as many plain entities as the view's own.
    EXPECT_GE(entities.size() + 1, withView) << "the view's edges did not stay as sheet geometry";

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    const std::string undone = FilesFolder() + "/undone.mvu";
    ASSERT_TRUE(SaveAs(undone));
    EXPECT_EQ(SheetModelViews(undone).size(), 2u) << "one undo did not bring the view back";
}
