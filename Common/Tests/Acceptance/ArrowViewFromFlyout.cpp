// An arrow view from the views flyout on the sheet of the box and its model view (the front view, the box's
// front face from (6, 0) to (8, 2) on the sheet): a click in the model view picks it, two clicks draw a
// horizontal arrow 3 inches long across the box's middle, and a click below places the new view. On disk the
// arrow view keeps the arrow's two points (3 inches apart, level, within a pixel and a half each), it is
// named after its label ("... A-A"), and its arrow line (a section line of subtype 101) is labelled "A" at
// both ends.
#include "Acceptance/SheetOfViews.h"

using namespace Acceptance;

TEST_F(SheetOfViewsScenario, ArrowViewFromFlyout) {
    ASSERT_TRUE(OpenSheetOfViews("arrow.mvu"));
    const double pixel = 1.0 / sheet.perInch();
    ASSERT_TRUE(PlaceModelView(-3, 4.5, -1.5, 2));

    ASSERT_TRUE(PickFlyoutCell(viewsCell, 2, 6));
    ASSERT_TRUE(WaitForPrompt("view to project from"));
    ClickSheet(5, 3);
    ASSERT_TRUE(WaitForPrompt("arrow of the view direction"));
    ClickSheet(5.5, 1);
    ClickSheet(8.5, 1);
    ASSERT_TRUE(WaitForPrompt("Move the view into place"));
    const QPoint place = sheet.At(10, -4);
    desktop.Glide(place.x(), place.y(), 16);
    desktop.Click(place.x(), place.y());
    ASSERT_TRUE(WaitForPrompt("view to project from"));
    desktop.Key("Escape");
    ASSERT_TRUE(WaitForPrompt("Select"));
    const std::string saved = FilesFolder() + "/arrowed.mvu";
    ASSERT_TRUE(SaveAs(saved));

    std::vector<SavedView> views;
    ASSERT_TRUE(ReadSavedViews(saved, &views));
    const SavedView* arrow = nullptr;
    for (const SavedView& v : views) {
        if (v.subtype == 4)
            arrow = &v;
    }
    ASSERT_NE(arrow, nullptr) << "no arrow view on disk";
    ASSERT_EQ(arrow->points.size(), 4u);
    const auto& a = arrow->points[2];
    const auto& b = arrow->points[3];
    EXPECT_NEAR(b[0] - a[0], 3, 2 * 1.5 * pixel) << "the arrow's length";
    EXPECT_NEAR(b[2] - a[2], 0, 1e-6) << "a level arrow";
    EXPECT_NEAR(b[1] - a[1], 0, 1e-6);
    // The arrow line, as the contents reader gives it: kind 33, subtype 101, then its points and labels.
    std::string output;
    ASSERT_TRUE(RunReader({MORVELTA_DRAWING_CONTENTS, saved}, output));
    std::istringstream lines(output);
    std::string line;
    int arrowLines = 0;
    while (std::getline(lines, line))
        if (line.rfind("33 101 ", 0) == 0) {
            ++arrowLines;
            EXPECT_NE(line.find(" |A |A"), std::string::npos) << line;
        }
    EXPECT_EQ(arrowLines, 1);
    EXPECT_EQ(arrow->name.substr(arrow->name.size() >= 3 ? arrow->name.size() - 3 : 0), "A-A");
}
