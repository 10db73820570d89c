// Edit > Object Resolution over a selected cone: with the counts kept equal, 12 typed as the U count
// also becomes the V count, and OK keeps both, so that the dialog opened again shows 12 in both fields.
#include "Acceptance/Driver/ConeScenario.h"

using namespace Acceptance;

TEST_F(ConeScenario, ObjectResolutionCounts) {
    const int cone = MakeShadedCone();
    ASSERT_GT(cone, 0);
    // A double click on the Select tool's cell selects everything: the cone.
    TopWindow bar;
    QPoint cell;
    ASSERT_TRUE(FindToolBar(&bar));
    ASSERT_TRUE(FindIcon(desktop.Grab(), bar.frame, "SELECT_TOOL", &cell)) << "no Select tool cell";
    desktop.DoubleClick(cell.x(), cell.y());
    ASSERT_TRUE(WaitForPrompt("Select entities"));

    // The command's item is the last of the Edit menu that names it: once it has run, Undo names it too.
    auto open = [&](TopWindow* dialog) {
        const std::set<unsigned long> before = WindowIds();
        const std::vector<TextLine> items = OpenMenu("Edit");
        const TextLine* command = nullptr;
        for (const TextLine& line : items)
            if (Simplified(line.text).find(Simplified("Object Resolution")) != std::string::npos)
                command = &line;
        if (!command)
            return false;
        desktop.Click(command->box.left() + 6, command->box.center().y());
        return WaitForNewWindow(before, dialog) &&
               dialog->title.find("Object Resolution") != std::string::npos;
    };
    TopWindow dialog;
    ASSERT_TRUE(open(&dialog)) << "Edit > Object Resolution opened no dialog";
    ASSERT_FALSE(ReadWindowText(dialog).empty());
    // Client pixels: the dialog's window has no frame of its own here.
    auto at = [&](int x, int y) { return QPoint(dialog.frame.left() + x, dialog.frame.top() + y); };
    // The group boxes hold their controls a little right of the rectangles given; OK keeps to the
    // dialog's right edge.
    const QRect counts(at(140, 14), at(250, 64)); // the U and V rows
    QPoint p = at(200, 75);                       // the words of the box that keeps U and V equal
    desktop.Click(p.x(), p.y());
    p = at(215, 28); // the U count
    desktop.Click(p.x(), p.y());
    desktop.Key("a", Control);
    desktop.Type("12");
    Look("twelve typed");
    desktop.Click(dialog.frame.right() - 42, dialog.frame.top() + 17);
    ASSERT_TRUE(WaitUntil([&] { return !desktop.FindWindow("Object Resolution"); }, seconds(5)))
        << "OK did not close the dialog";

    // The command leaves nothing selected: everything is selected again for the second look.
    desktop.DoubleClick(cell.x(), cell.y());
    ASSERT_TRUE(WaitForPrompt("Select entities"));
    ASSERT_TRUE(open(&dialog)) << "the dialog did not open again";
    std::string shown;
    const bool both = WaitUntil(
        [&] {
            shown = Simplified(JoinText(ReadText(desktop.Grab(dialog.frame), counts)));
            const size_t first = shown.find("12");
            return first != std::string::npos && shown.find("12", first + 2) != std::string::npos;
        },
        seconds(5));
    Look("the counts again");
    EXPECT_TRUE(both) << "the counts read: " << shown;
    desktop.Key("Escape");
}
