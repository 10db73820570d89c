// A detail view from the views flyout on the sheet of the box and its model view (scale 1, the box's front
// face from (6, 0) to (8, 2) on the sheet): a click in the model view picks it, clicks on the face's top
// corners draw a detail circle of radius 2 about the top-left one, and a click on empty sheet places the
// view. On disk it has scale 2 (the parent's 1 times the factor 2.0), its circle's centre at the box's corner
// (-1, -1, 1) and its rim point 2 inches from it, and it is named after its label "A". Run again, the tool
// takes that view, now the active one, as the parent of a second detail, and 3 typed into the prompt bar's
// scale field makes the second view's scale 3.
#include "Acceptance/SheetOfViews.h"

using namespace Acceptance;

namespace {

// The detail views of a saved drawing, in the drawing's order.
std::vector<SavedView> SavedDetails(const std::string& path) {
    std::vector<SavedView> views, details;
    if (ReadSavedViews(path, &views))
        for (const SavedView& v : views)
            if (v.subtype == 1)
                details.push_back(v);
    return details;
}

} // namespace

TEST_F(SheetOfViewsScenario, DetailViewFromFlyout) {
    ASSERT_TRUE(OpenSheetOfViews("detail.mvu"));
    ASSERT_TRUE(PlaceModelView(-3, 4.5, -1.5, 2));

    ASSERT_TRUE(PickFlyoutCell(viewsCell, 4, 6));
    ASSERT_TRUE(WaitForPrompt("view to detail"));
    ClickSheet(5, 3);
    ASSERT_TRUE(WaitForPrompt("centre of the detail circle"));
    ClickSheet(6, 2);
    ASSERT_TRUE(WaitForPrompt("point on the circle"));
    ClickSheet(8, 2);
    ASSERT_TRUE(WaitForPrompt("Move the view into place"));
    QPoint place = sheet.At(1, -3.5);
    desktop.Glide(place.x(), place.y(), 16);
    desktop.Click(place.x(), place.y());
    ASSERT_TRUE(WaitForPrompt("centre of the detail circle"));
    desktop.Key("Escape");
    ASSERT_TRUE(WaitForPrompt("Select"));
    const std::string first = FilesFolder() + "/detail-1.mvu";
    ASSERT_TRUE(SaveAs(first));
    std::vector<SavedView> details = SavedDetails(first);
    ASSERT_EQ(details.size(), 1u) << "no detail view on disk";
    const SavedView& detail = details[0];
    EXPECT_EQ(detail.scale, 2.0);
    ASSERT_EQ(detail.points.size(), 4u);
    const auto& c = detail.points[2];
    const auto& q = detail.points[3];
    EXPECT_NEAR(c[0], -1, 1e-6);
    EXPECT_NEAR(c[1], -1, 1e-6);
    EXPECT_NEAR(c[2], 1, 1e-6);
    EXPECT_NEAR(std::hypot(q[0] - c[0], q[1] - c[1], q[2] - c[2]), 2.0, 1e-6);
    ASSERT_FALSE(detail.name.empty());
    EXPECT_EQ(detail.name.substr(detail.name.size() - 1), "A");

    // The first detail is the active view: the tool takes it at once.
    ASSERT_TRUE(PickFlyoutCell(viewsCell, 4, 6));
    ASSERT_TRUE(WaitForPrompt("centre of the detail circle"));
    ClickSheet(0.5, -3.5);
    ASSERT_TRUE(WaitForPrompt("point on the circle"));
    ClickSheet(1, -3.5);
    ASSERT_TRUE(WaitForPrompt("Move the view into place"));
    place = sheet.At(-2.5, -2);
    desktop.Glide(place.x(), place.y(), 16);
    desktop.Click(place.x(), place.y());
    ASSERT_TRUE(WaitForPrompt("centre of the detail circle"));
    ASSERT_TRUE(TypeIntoField("Scale:", "3", "Return"));
    desktop.Key("Escape");
    ASSERT_TRUE(WaitForPrompt("Select"));
    const std::string second = FilesFolder() + "/detail-2.mvu";
    ASSERT_TRUE(SaveAs(second));
    details = SavedDetails(second);
    ASSERT_EQ(details.size(), 2u);
    EXPECT_EQ(details[0].scale, 2.0) << "the first detail kept its scale";
    EXPECT_EQ(details[1].scale, 3.0) << "the typed scale";
}
