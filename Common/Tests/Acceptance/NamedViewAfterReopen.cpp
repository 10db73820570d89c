// A view saved under the name "Corner" (View > Save View over the isometric view), the drawing saved in
// the top view and the program ended; started again, the drawing reopened from the File menu's recent
// list comes back in the top view, offers "Corner" under View > Restore View, and choosing it shows the
// cubes as they were seen when the view was saved.
#include "Acceptance/Driver/ClaimChecks.h"
#include "Acceptance/Driver/TwoDrawingsScenario.h"

using namespace Acceptance;

TEST_F(TwoDrawingsScenario, NamedViewAfterReopen) {
    const std::string cubes = FilesFolder() + "/cubes.mvu";
    ASSERT_TRUE(QFile::copy(MORVELTA_TEST_DATA "/Solids/ThreeCubes.mvu", QString::fromStdString(cubes)));
    ASSERT_TRUE(StartAndWait({cubes}));
    ASSERT_TRUE(FindDrawingArea());
    const QRect area = Area();

    ASSERT_TRUE(ChooseMenuItem("View", "Isometric"));
    ASSERT_TRUE(WaitForWindow("--Isometric", nullptr)) << "View > Isometric did not show the isometric view";
    QImage corner;
    ASSERT_TRUE(WaitForStillCone("isometric", &corner));
    ASSERT_GT(BluePixels(corner, area), 1000);

    ASSERT_TRUE(ChooseMenuItem("View", "Save View"));
    TopWindow dialog;
    ASSERT_TRUE(WaitForWindow("New View", &dialog)) << "View > Save View showed no dialog";
    auto in = [&](int x, int y) { return QPoint(dialog.frame.left() + x, dialog.frame.top() + y); };
    QPoint p = in(186, 31); // the name
    desktop.Glide(p.x(), p.y());
    desktop.Click(p.x(), p.y());
    desktop.Key("a", Control);
    desktop.Type("Corner");
    p = in(423, 20); // OK
    desktop.Glide(p.x(), p.y());
    desktop.Click(p.x(), p.y());
    ASSERT_TRUE(WaitUntil([&] { return !WindowIds().count(dialog.id); }, seconds(5)))
        << "OK did not close View Info";
    EXPECT_TRUE(WaitForWindow("--Corner", nullptr)) << "the saved view is not the window's view";

    // Back to the top view, saved there, and the program ended.
    ASSERT_TRUE(ChooseMenuItem("View", "Top"));
    ASSERT_TRUE(WaitForWindow("--Top", nullptr));
    ASSERT_TRUE(ChooseMenuItem("File", "Save"));
    ASSERT_TRUE(WaitForWindow("[cubes.mvu--Top]", nullptr)) << "File > Save left the drawing marked changed";
    ASSERT_TRUE(ExitProgram());

    // Started again without a drawing; the cubes' drawing from the recent list comes back in the top view.
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(ChooseMenuItem("File", "cubes.mvu"));
    ASSERT_TRUE(WaitForWindow("[cubes.mvu--Top]", nullptr))
        << "the recent file did not open in the view it was saved in";
    ASSERT_TRUE(WaitForScreen(
        "reopened", [&](const QImage& s) { return BluePixels(s, area) > 1000; }, seconds(15)));

    // View > Restore View opens on the pointer resting on it, as a window of its own, and lists the saved
    // view.
    QRect menu;
    const std::vector<TextLine> items = OpenMenu("View", &menu);
    QRect restore;
    ASSERT_TRUE(FindText(items, "Restore View", &restore)) << "the View menu has no Restore View";
    const std::set<unsigned long> before = WindowIds();
    desktop.Glide(restore.left() + 10, restore.center().y());
    QRect entry;
    EXPECT_TRUE(WaitUntil([&] { return SubMenuShows(desktop, before, menu, "Corner", &entry); }, seconds(5)))
        << "View > Restore View does not offer Corner";
    if (entry.isEmpty())
        return;
    desktop.Glide(entry.left() + 20, restore.center().y(), 4);
    desktop.Glide(entry.left() + 20, entry.center().y(), 4);
    desktop.Click(entry.left() + 20, entry.center().y());
    EXPECT_TRUE(WaitForWindow("--Corner", nullptr)) << "choosing Corner did not make it the window's view";
    std::string shown;
    EXPECT_TRUE(WaitForSameCubes("corner again", corner, area, &shown))
        << "Corner shows " << shown << " when the view was saved";
}
