// Change View's Apply (the drawing of a box, a 2-inch cube, with a model view framed from (4, 4) to
// (10, -2) inches): the view menu's Change Direction opens the Change View dialog at Front; with Isometric
// Right Front Top chosen in the list, Apply turns the view while the dialog stays open: the box's image in
// the view, a 2-inch square from the front, grows to the cube's hexagon (judged where the dialog, which
// stands over the view's middle, leaves it seen: its top rises and its left side moves out). Cancel
// then closes the dialog and leaves the view turned: on disk it looks along (-1, 1, -1) and is named
// "Isometric Right Front Top".
#include "Acceptance/SheetOfViews.h"

#include <QPainter>

using namespace Acceptance;

TEST_F(SheetOfViewsScenario, ChangeViewApply) {
    ASSERT_TRUE(OpenSheetOfViews("apply.mvu"));
    ASSERT_TRUE(PlaceModelView(-3, 4.5, -1.5, 2));

    ASSERT_TRUE(EditBoxView(5, 3));
    const QRect inside = InsideBoxView();
    QRect image;
    ASSERT_TRUE(WaitForBoxImage(&image));
    const double heightBefore = image.height() / sheet.perInch();
    EXPECT_NEAR(heightBefore, 2, 0.2) << "the front view of the cube is not a 2-inch square";

    // The tab at the frame's top-left corner opens the view menu.
    const QPoint tab = sheet.At(4, 4) + QPoint(10, 5);
    std::set<unsigned long> before = WindowIds();
    desktop.Glide(tab.x(), tab.y());
    desktop.Click(tab.x(), tab.y());
    TopWindow menu;
    ASSERT_TRUE(WaitForNewWindow(before, &menu, seconds(10))) << "the tab opened no menu";
    ASSERT_TRUE(ClickText("the view menu", menu.frame, "Direction"));
    TopWindow dialog;
    ASSERT_TRUE(WaitForWindow("Change View", &dialog));
    // The dialog stands over the view's middle: what it covers is left out of the image.
    auto uncovered = [&](QImage s) {
        QPainter(&s).fillRect(dialog.frame.adjusted(-2, -2, 2, 2), Qt::white);
        return BoxOfColour(s, inside, kRed, 60);
    };
    QRect front;
    ASSERT_TRUE(WaitForScreen(
        "the dialog over the front view",
        [&](const QImage& s) {
            front = uncovered(s);
            return front.height() > sheet.perInch() / 2;
        },
        seconds(10)));
    // A click on the list drops it down, and Isometric Right Front Top is clicked in it (its end may not
    // fit the list's box once chosen).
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
    // Its rows are read as lines: a row's words are those of other rows too.
    std::vector<TextLine> rows;
    QRect row;
    ASSERT_TRUE(WaitForScreen(
        "the dropped-down list",
        [&](const QImage& s) {
            rows = ReadText(s, list.frame);
            return FindText(rows, "Isometric Right Front Top", &row);
        },
        seconds(10)))
        << "the dropped-down list reads:\n"
        << JoinText(rows);
    desktop.Glide(row.center().x(), row.center().y());
    desktop.Click(row.center().x(), row.center().y());
    const QRect box(dialog.frame.topLeft() + QPoint(8, 6), QSize(166, 34));
    std::vector<TextLine> shown;
    ASSERT_TRUE(WaitUntil(
        [&] {
            shown = ReadText(desktop.Grab(box), box);
            return WindowIds().count(list.id) == 0 && FindText(shown, "Isometric Right Front");
        },
        seconds(10)))
        << "the list did not close showing the isometric direction: " << JoinText(shown);
    ASSERT_TRUE(ClickText("the Change View dialog", dialog.frame, "Apply"));

    // The cube's hexagon reaches 2 sqrt(2/3) - 1 = 0.63 inch above the square's top, its upright sides
    // sqrt(2) - 1 = 0.41 inch further out.
    ASSERT_TRUE(WaitForScreen(
        "the view turned to the isometric direction",
        [&](const QImage& s) {
            image = uncovered(s);
            return front.top() - image.top() > 0.45 * sheet.perInch() &&
                   front.left() - image.left() > 0.3 * sheet.perInch();
        },
        seconds(10)))
        << "the image's top-left corner moved from " << front.left() << ", " << front.top() << " to "
        << image.left() << ", " << image.top();
    Note("the uncovered image's top-left corner moved from " + std::to_string(front.left()) + ", " +
         std::to_string(front.top()) + " to " + std::to_string(image.left()) + ", " +
         std::to_string(image.top()));
    EXPECT_TRUE(desktop.FindWindow("Change View")) << "Apply closed the dialog";
    EXPECT_TRUE(FindText(ReadWindowText(dialog), "Apply")) << "the dialog is no longer shown";

    ASSERT_TRUE(ClickText("the Change View dialog", dialog.frame, "Cancel"));
    ASSERT_TRUE(WaitUntil([&] { return !desktop.FindWindow("Change View"); }, seconds(10)));

    // The section view that follows the turned view waits for the drawing's regeneration.
    ASSERT_TRUE(ChooseMenuItem("Edit", "Regenerate"));
    const std::string turned = FilesFolder() + "/turned.mvu";
    ASSERT_TRUE(SaveAs(turned));
    SavedView view;
    bool found = false;
    ASSERT_TRUE(ReadBoxModelView(turned, &view, &found));
    ASSERT_TRUE(found);
    double sight[3];
    for (int i = 0; i < 3; ++i)
        sight[i] = view.ref[i] - view.eye[i];
    const double length = std::sqrt(sight[0] * sight[0] + sight[1] * sight[1] + sight[2] * sight[2]);
    ASSERT_GT(length, 0);
    const double want[3] = {-1, 1, -1};
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(sight[i] / length, want[i] / std::sqrt(3.0), 1e-6) << "line of sight " << i;
    EXPECT_EQ(view.name, "Isometric Right Front Top");
}
