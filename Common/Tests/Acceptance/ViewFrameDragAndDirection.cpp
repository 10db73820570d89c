// Editing a view on the sheet (the drawing of a box with a model view framed from (4, 4) to (10, -2)
// inches): once a model view has been placed with the views flyout, a click inside the box's model view
// makes it the view being edited (its frame turns red); dragging its top side away from the middle one inch
// up and one to the right moves the frame one inch straight up (on disk: corners (4, 5) and (10, -1), within
// a pixel and a half). A click one pixel right of the 20 x 10 tab at the frame's top-left corner opens no
// menu; a click on the tab opens the view menu, whose Change Direction opens the Change View dialog at the
// view's own direction (Front); Top clicked in the dropped-down list, OK turns the view: on disk it looks
// down the Z axis and is named "Top".
#include "Acceptance/SheetOfViews.h"

using namespace Acceptance;

TEST_F(SheetOfViewsScenario, ViewFrameDragAndDirection) {
    ASSERT_TRUE(OpenSheetOfViews("edit.mvu"));
    const double pixel = 1.0 / sheet.perInch();
    // A model view placed with the tool opens the sheet's views to editing.
    ASSERT_TRUE(PlaceModelView(-3, 4.5, -1.5, 2));

    // Into the box's view, then its top side dragged up and sideways.
    // Edited, the frame is drawn in red with its handles.
    ASSERT_TRUE(EditBoxView(5, 3));
    const QPoint top = sheet.At(5, 4), to = sheet.At(6, 5);
    desktop.Glide(top.x(), top.y());
    Drag(top, to);
    const std::string dragged = FilesFolder() + "/dragged.mvu";
    ASSERT_TRUE(SaveAs(dragged));
    SavedView view;
    bool found = false;
    ASSERT_TRUE(ReadBoxModelView(dragged, &view, &found));
    ASSERT_TRUE(found);
    const double want[2][2] = {{4, 5}, {10, -1}};
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(view.points[i][0], want[i][0], 1.5 * pixel) << "corner " << i << " x";
        EXPECT_NEAR(view.points[i][1], want[i][1], 1.5 * pixel) << "corner " << i << " y";
    }
    EXPECT_NE(view.name, "Top");

    // The tab: 20 x 10 pixels at the frame's new top-left corner.
    const QPoint corner = sheet.At(view.points[0][0], view.points[0][1]);
    std::set<unsigned long> before = WindowIds();
    desktop.Glide(corner.x() + 21, corner.y() + 5);
    desktop.Click(corner.x() + 21, corner.y() + 5);
    TopWindow menu;
    EXPECT_FALSE(WaitForNewWindow(before, &menu, seconds(2))) << "a click right of the tab opened a menu";
    before = WindowIds();
    desktop.Glide(corner.x() + 10, corner.y() + 5);
    desktop.Click(corner.x() + 10, corner.y() + 5);
    ASSERT_TRUE(WaitForNewWindow(before, &menu, seconds(10))) << "the tab opened no menu";
    // The reader takes the item "Change Direction..." word by word.
    ASSERT_TRUE(ClickText("the view menu", menu.frame, "Direction"));
    TopWindow dialog;
    ASSERT_TRUE(WaitForWindow("Change View", &dialog));
    const std::vector<TextLine> shown = ReadWindowText(dialog);
    EXPECT_TRUE(FindText(shown, "Front")) << "the dialog did not open at the view's direction";
    // A click on the list drops it down, and Top is clicked in it. OK is the default button, so Return
    // waits until the list shows Top.
    before = WindowIds();
    ASSERT_TRUE(ClickText("the Change View list", dialog.frame, "Front"));
    TopWindow list;
    ASSERT_TRUE(WaitForNewWindow(before, &list, seconds(10))) << "a click on the list did not drop it down";
    // The list's window is made before it is placed under the box: it is read where it then lies.
    ASSERT_TRUE(WaitUntil(
        [&] {
            for (const TopWindow& window : desktop.Windows())
                if (window.id == list.id)
                    list = window;
            return list.frame.height() > 60;
        },
        seconds(10)))
        << "the dropped-down list never took its place";
    ASSERT_TRUE(ClickText("the dropped-down list", list.frame, "Top"));
    ASSERT_TRUE(
        WaitUntil([&] { return WindowIds().count(list.id) == 0 && FindText(ReadWindowText(dialog), "Top"); },
                  seconds(10)))
        << "the list did not close showing Top";
    desktop.Key("Return");
    ASSERT_TRUE(WaitUntil([&] { return !desktop.FindWindow("Change View"); }, seconds(10)));

    // The section view that follows the turned view waits for the drawing's regeneration.
    ASSERT_TRUE(ChooseMenuItem("Edit", "Regenerate"));
    const std::string turned = FilesFolder() + "/turned.mvu";
    ASSERT_TRUE(SaveAs(turned));
    ASSERT_TRUE(ReadBoxModelView(turned, &view, &found));
    ASSERT_TRUE(found);
    EXPECT_NEAR(view.eye[0], 0, 1e-6);
    EXPECT_NEAR(view.eye[1], 0, 1e-6);
    EXPECT_GT(view.eye[2], 1);
    EXPECT_EQ(view.name, "Top");
}
