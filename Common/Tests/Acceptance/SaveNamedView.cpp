// View > Save View opens View Info over the window's top view: a name typed
// over the proposed one and OK make a saved view that the window shows (its title names it).
// Saved, the drawing holds the name; started again with the file it opens in that view, View > Restore
// View offers it and choosing it after View > Top makes it the window's view again; saved once more, the
// drawing still holds it.
#include "Acceptance/Driver/ClaimChecks.h"

using namespace Acceptance;

TEST_F(ConeScenario, SaveNamedView) {
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(FindDrawingArea());

    ASSERT_TRUE(ChooseMenuItem("View", "Save View"));
    TopWindow dialog;
    ASSERT_TRUE(WaitForWindow("New View", &dialog)) << "View > Save View showed no dialog";
    // Client pixels: the dialog's window has no frame of its own here.
    auto in = [&](int x, int y) { return QPoint(dialog.frame.left() + x, dialog.frame.top() + y); };
    QPoint p = in(186, 31); // the name, which holds the proposed "Top-1"
    desktop.Glide(p.x(), p.y());
    desktop.Click(p.x(), p.y());
    desktop.Key("a", Control);
    desktop.Type("Corner View");
    p = in(423, 20); // OK
    desktop.Glide(p.x(), p.y());
    desktop.Click(p.x(), p.y());
    ASSERT_TRUE(WaitUntil([&] { return !WindowIds().count(dialog.id); }, seconds(5)))
        << "OK did not close View Info";

    // The window now shows the saved view: its name follows the drawing's in the title.
    EXPECT_TRUE(desktop.FindWindow("--Corner View"));
    const std::string path = FilesFolder() + "/views.mvu";
    ASSERT_TRUE(SaveAs(path));
    EXPECT_TRUE(FileHoldsWideText(path, "Corner View"));
    ASSERT_TRUE(ExitProgram());

    ASSERT_TRUE(StartAndWait({path}));
    ASSERT_TRUE(FindDrawingArea());
    EXPECT_TRUE(WaitForWindow("[views.mvu--Corner View]", nullptr))
        << "the drawing did not open in the view it was saved in";
    ASSERT_TRUE(ChooseMenuItem("View", "Top"));
    ASSERT_TRUE(WaitForWindow("[views.mvu--Top]", nullptr));
    // Turned to the top view, the window takes the saved view back from View > Restore View, which opens on
    // the pointer resting on it, as a window of its own, and lists the view.
    QRect menu, restore, entry;
    const std::vector<TextLine> items = OpenMenu("View", &menu);
    ASSERT_TRUE(FindText(items, "Restore View", &restore)) << "the View menu has no Restore View";
    const std::set<unsigned long> before = WindowIds();
    desktop.Glide(restore.left() + 10, restore.center().y());
    EXPECT_TRUE(WaitUntil([&] { return SubMenuShows(desktop, before, menu, "Corner", &entry); }, seconds(5)))
        << "View > Restore View does not offer Corner View";
    Look("the saved views");
    if (!entry.isEmpty()) {
        desktop.Glide(entry.left() + 20, restore.center().y(), 4);
        desktop.Glide(entry.left() + 20, entry.center().y(), 4);
        desktop.Click(entry.left() + 20, entry.center().y());
        EXPECT_TRUE(WaitUntil([&] { return !desktop.FindWindow("Restore View"); }, seconds(5)));
        EXPECT_TRUE(WaitForWindow("--Corner View]", nullptr))
            << "choosing Corner View did not make it the window's view";
    }
    // Saved again, the drawing still holds the view.
    const std::string again = FilesFolder() + "/again.mvu";
    ASSERT_TRUE(SaveAs(again));
    EXPECT_TRUE(FileHoldsWideText(again, "Corner View")) << "the reopened drawing lost the view";
}
