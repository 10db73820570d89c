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

    auto open = [&](TopWindow* dialog) {
        const std::set<unsigned long> before = WindowIds();
        return ChooseMenuItem("Edit", "Object Resolution") && WaitForNewWindow(before, dialog) &&
               dialog->title.find("Object Resolution") != std::string::npos;
    };
    TopWindow dialog;
    ASSERT_TRUE(open(&dialog)) << "Edit > Object Resolution opened no dialog";
    ASSERT_FALSE(ReadWindowText(dialog).empty());
    // Client pixels: the dialog's window has no frame of its own here.
    auto at = [&](int x, int y) { return QPoint(dialog.frame.left() + x, dialog.frame.top() + y); };
    const QRect counts(at(176, 17), at(222, 65));
    QPoint p = at(146, 75); // keep U and V equal
    desktop.Click(p.x(), p.y());
    p = at(199, 30); // the U count
    desktop.Click(p.x(), p.y());
    desktop.Key("a", Control);
    desktop.Type("12");
    Look("twelve typed");
    p = at(271, 17); // OK
    desktop.Click(p.x(), p.y());
    ASSERT_TRUE(WaitUntil([&] { return !desktop.FindWindow("Object Resolution"); }, seconds(5)))
        << "OK did not close the dialog";

    ASSERT_TRUE(open(&dialog)) << "the dialog did not open again";
    std::vector<TextLine> shown;
    const bool both = WaitUntil(
        [&] {
            shown = ReadText(desktop.Grab(dialog.frame), counts, true);
            int twelves = 0;
            for (const TextLine& word : shown)
                twelves += Reads(word.text, "12");
            return twelves == 2;
        },
        seconds(5));
    Look("the counts again");
    EXPECT_TRUE(both) << "the counts read: " << JoinWords(shown);
    desktop.Key("Escape");
}
