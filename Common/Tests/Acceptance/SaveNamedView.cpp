// View > Save View opens View Info over the window's top view; a name typed over the proposed one and OK
// make a saved view that the window shows (its title names it).
// Saved, the drawing holds the name; started again with the file and saved once more, it still does.
#include "Acceptance/Driver/ConeScenario.h"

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
    // Saved again, the drawing still holds the view.
    const std::string again = FilesFolder() + "/again.mvu";
    ASSERT_TRUE(SaveAs(again));
    EXPECT_TRUE(FileHoldsWideText(again, "Corner View")) << "the reopened drawing lost the view";
}
