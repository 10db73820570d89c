// On a sheet seen head-on (the drawing of a box with two views inside a grey sheet border), the model view
// tool of the views flyout takes two clicks as the corners of a new model view: saved, the drawing holds a
// third view, a model view named "Front" with the front camera, scale 1 and its corners at the clicked
// sheet points (within a pixel and a half). Edit > Undo takes it away, Edit > Redo brings it back at the
// same corners, and it stays after the drawing is closed and opened again.
#include "Acceptance/SheetOfViews.h"

using namespace Acceptance;

namespace {

// The corners clicked, in sheet inches: clear of the border, the box (-1 to 1) and the other views.
constexpr double kCornerA[2] = {-3, 4.5}, kCornerB[2] = {-1, 1.5};

// The model views of a saved drawing.
bool ReadModelViewsOf(const std::string& path, std::vector<SavedView>* views) {
    std::vector<SavedView> all;
    if (!ReadSavedViews(path, &all))
        return false;
    views->clear();
    for (const SavedView& v : all)
        if (v.subtype == 6)
            views->push_back(v);
    return true;
}

} // namespace

TEST_F(SheetOfViewsScenario, ModelViewDraggedOnSheet) {
    ASSERT_TRUE(OpenSheetOfViews("sheet.mvu"));
    const double pixel = 1.0 / sheet.perInch();

    ASSERT_TRUE(PlaceModelView(kCornerA[0], kCornerA[1], kCornerB[0], kCornerB[1]));

    // The corners on disk: the clicked sheet points, the view framed between them.
    auto expectCorners = [&](const SavedView& v, const char* when) {
        ASSERT_EQ(v.points.size(), 2u) << when;
        for (int i = 0; i < 2; ++i) {
            const double* want = i == 0 ? kCornerA : kCornerB;
            EXPECT_NEAR(v.points[i][0], want[0], 1.5 * pixel) << when << ", corner " << i;
            EXPECT_NEAR(v.points[i][1], want[1], 1.5 * pixel) << when << ", corner " << i;
            EXPECT_NEAR(v.points[i][2], 0, 1e-6) << when << ", corner " << i;
        }
    };
    auto newView = [](const std::vector<SavedView>& views) {
        for (const SavedView& v : views)
            if (!v.points.empty() && v.points[0][0] < 0)
                return &v;
        return static_cast<const SavedView*>(nullptr);
    };

    const std::string made = FilesFolder() + "/made.mvu";
    ASSERT_TRUE(SaveAs(made));
    std::vector<SavedView> views;
    ASSERT_TRUE(ReadModelViewsOf(made, &views));
    ASSERT_EQ(views.size(), 2u) << "the fixture's model view and the new one";
    const SavedView* view = newView(views);
    ASSERT_NE(view, nullptr);
    expectCorners(*view, "made");
    EXPECT_EQ(view->scale, 1.0);
    EXPECT_EQ(view->name, "Front");
    EXPECT_NEAR(view->eye[0], 0, 1e-9);
    EXPECT_NEAR(view->eye[1], -500, 1e-9);
    EXPECT_NEAR(view->eye[2], 0, 1e-9);
    EXPECT_NEAR(view->up[2], 1, 1e-9);

    ASSERT_TRUE(ChooseMenuItem("Edit", "Ctrl+Z"));
    const std::string undone = FilesFolder() + "/undone.mvu";
    ASSERT_TRUE(SaveAs(undone));
    ASSERT_TRUE(ReadModelViewsOf(undone, &views));
    EXPECT_EQ(views.size(), 1u) << "Undo left the new view";
    EXPECT_EQ(newView(views), nullptr);

    ASSERT_TRUE(ChooseMenuItem("Edit", "Shift+Z"));
    const std::string redone = FilesFolder() + "/redone.mvu";
    ASSERT_TRUE(SaveAs(redone));
    ASSERT_TRUE(ReadModelViewsOf(redone, &views));
    ASSERT_EQ(views.size(), 2u) << "Redo did not bring the view back";
    ASSERT_NE(newView(views), nullptr);
    expectCorners(*newView(views), "redone");

    ASSERT_TRUE(ChooseMenuItem("File", "Close"));
    ASSERT_TRUE(WaitUntil([&] { return !desktop.FindWindow("[redone.mvu"); }, seconds(10)));
    ASSERT_TRUE(OpenFile(redone));
    ASSERT_TRUE(WaitForWindow("[redone.mvu", nullptr));
    const std::string reopened = FilesFolder() + "/reopened.mvu";
    ASSERT_TRUE(SaveAs(reopened));
    ASSERT_TRUE(ReadModelViewsOf(reopened, &views));
    ASSERT_EQ(views.size(), 2u);
    ASSERT_NE(newView(views), nullptr);
    expectCorners(*newView(views), "reopened");
    EXPECT_EQ(newView(views)->name, "Front");
}
