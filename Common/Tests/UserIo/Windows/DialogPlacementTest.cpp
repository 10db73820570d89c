// A dialog's saved placement and docking: a moved dialog comes back where the user left it, and a
// docked modeless dialog rolls up into a strip when the mouse leaves and out again when it returns.
#include "Foundation/IniFile.h"
#include "Foundation/String.h"
#include "Platform/SysControls.h"
#include "Platform/SysDialogWindows.h"
#include "UserIo/DialogBase.h"
#include "UserIo/DialogCollapseTimer.h"
#include "UserIo/ToolkitEvents.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QDir>

namespace {

// With this flag the destructor stores the placement. Restoring does not depend on it: the second
// dialog of the first test is made without it.
constexpr ControlFlags kAutoPlace = 0x20;

class DialogPlacementTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SYS_InitDialogClasses());
        const QString path = QDir::temp().filePath(QStringLiteral("DialogPlacement.ini"));
        // Placement or edges left in the file by an earlier test would be read by the next dialog,
        // so each test starts without one.
        QFile::remove(path);
        // utf16() gives zero-terminated 16-bit units, which the cast passes on as char16_t. The
        // pointer is valid only while path lives unchanged.
        file = String(reinterpret_cast<const char16_t*>(path.utf16()));
    }
    void TearDown() override { QApplication::processEvents(); }

    // The caller has to delete the dialog. Its settings go to the section PlacementTest of the
    // test's own file.
    DialogBase* Make(ControlFlags flags) {
        auto* dialog = new DialogBase(nullptr, u"Palette", IntRect{200, 200, 400, 360},
                                      kDialogNoOwner | flags, 0, u"PlacementTest");
        dialog->SetSettingsFile(file.Text());
        return dialog;
    }

    String file;
};

TEST_F(DialogPlacementTest, AMovedDialogIsStoredAndRestored) {
    DialogBase* dialog = Make(kAutoPlace | kDialogSizable);
    // Without the modal flag RunModal opens the dialog and returns 1 at once, so the test goes on
    // with an open dialog.
    ASSERT_EQ(dialog->RunModal(), 1);
    ASSERT_TRUE(dialog->MoveTo(IntPoint{321, 234}, 0));
    IntRect moved;
    // The stored position is compared with the rectangle read back, not with 321 and 234, so the
    // test holds even if the window ends up elsewhere.
    ASSERT_TRUE(dialog->GetRect(&moved, 1));
    delete dialog; // saves the placement of an auto-placed dialog

    int32_t x = 0, y = 0;
    ASSERT_TRUE(IniGetPair(u"PlacementTest", u"UpperLeftPos", &x, &y, file.Text()));
    EXPECT_EQ(x, moved.left);
    EXPECT_EQ(y, moved.top);

    // A hand-edited size may be an expression.
    ASSERT_TRUE(IniPutString(u"PlacementTest", u"WidthHeight", u"200+50,150", file.Text()));
    DialogBase* again = Make(kDialogSizable);
    // The dialog is never run here; this call alone applies the stored position and the edited
    // size, 200+50 = 250 wide and 150 high.
    again->FinishLayout(0, nullptr);
    IntRect restored;
    ASSERT_TRUE(again->GetRect(&restored, 1));
    EXPECT_EQ(restored.left, moved.left);
    EXPECT_EQ(restored.top, moved.top);
    EXPECT_EQ(restored.right - restored.left, 250);
    EXPECT_EQ(restored.bottom - restored.top, 150);
    delete again;
}

TEST_F(DialogPlacementTest, ANamelessDialogWithoutCaptionUsesItsId) {
    DialogBase dialog(nullptr, u"", IntRect{10, 10, 100, 100}, kDialogNoOwner);
    // Neither a section name nor a caption is given, so the name is made from Dlg and a number.
    EXPECT_EQ(dialog.GetSectionName(), String(u"Dlg100"));
}

TEST_F(DialogPlacementTest, EdgesAreReadUpperCasedAndOnlyFromTheirOwnLetters) {
    ASSERT_TRUE(IniPutString(u"S", u"LR", u"left", file.Text()));
    ASSERT_TRUE(IniPutString(u"S", u"Bad", u"BOTTOM", file.Text()));
    // The first letter is upper-cased and looked up in the list: left gives L. BOTTOM gives B,
    // which is not in LRN, and so 0, the same result as for a missing key.
    EXPECT_EQ(ReadCollapseEdge("LRN", u"S", u"LR", file.Text()), 'L');
    EXPECT_EQ(ReadCollapseEdge("LRN", u"S", u"Bad", file.Text()), 0);
    EXPECT_EQ(ReadCollapseEdge("LRN", u"S", u"Missing", file.Text()), 0);
}

TEST_F(DialogPlacementTest, ADockedDialogCollapsesWhenTheMouseLeavesAndExpandsWhenItReturns) {
    // Both edges have to be in the file before FinishLayout reads them and sets up the collapse
    // timer.
    ASSERT_TRUE(IniPutString(u"PlacementTest", u"LRCollapseMode", u"LEFT", file.Text()));
    ASSERT_TRUE(IniPutString(u"PlacementTest", u"TBCollapseMode", u"TOP", file.Text()));
    DialogBase* dialog = Make(0);
    ASSERT_EQ(dialog->RunModal(), 1);
    dialog->FinishLayout(0, nullptr);
    DialogCollapseTimer* timer = dialog->CollapseTimerOf();
    ASSERT_NE(timer, nullptr);
    // The states this test passes through: 4 expanded with an edge set, 5 waiting to collapse, 2
    // collapsed, 3 waiting to expand, and 4 again.
    EXPECT_EQ(timer->State(), 4);
    IntRect expanded;
    ASSERT_TRUE(dialog->GetRect(&expanded, 0));

    // Asked to collapse, the dialog waits for the delay; the cursor is then elsewhere.
    QCursor::setPos(1500, 1100);
    QApplication::processEvents();
    dialog->Collapse();
    EXPECT_FALSE(dialog->IsCollapsed());
    EXPECT_EQ(timer->State(), 5);
    // The timer's end is reported by hand, so the test does not depend on real time.
    timer->Notify(kTimerFired);
    EXPECT_EQ(timer->State(), 2);
    ASSERT_TRUE(dialog->IsCollapsed());
    IntRect strip;
    ASSERT_TRUE(dialog->GetRect(&strip, 0));
    EXPECT_EQ(strip.left, expanded.left);
    EXPECT_EQ(strip.top, expanded.top);
    // With a left and a top edge the dialog shrinks in both directions, to 20 by 20, while its
    // upper left corner stays in place.
    EXPECT_EQ(strip.right, expanded.left + 20);
    EXPECT_EQ(strip.bottom, expanded.top + 20);

    // Saved while collapsed, the dialog keeps its expanded size.
    dialog->SaveLayout();

    // The mouse comes over the strip and stays there until the delay runs out.
    QCursor::setPos(strip.left + 5, strip.top + 5);
    QApplication::processEvents();
    // The move is dispatched directly, because setting the cursor need not produce a mouse event
    // for the dialog.
    vekEvent move(kEventMouseMove, kGroupInput);
    dialog->DispatchEvent(kDialogId, move);
    EXPECT_EQ(timer->State(), 3);
    timer->Notify(kTimerFired);
    EXPECT_EQ(timer->State(), 4);
    EXPECT_FALSE(dialog->IsCollapsed());
    IntRect back;
    ASSERT_TRUE(dialog->GetRect(&back, 0));
    EXPECT_EQ(back.right, expanded.right);
    EXPECT_EQ(back.bottom, expanded.bottom);
    // The expanded rectangle is remembered only while the dialog is collapsed.
    EXPECT_TRUE(dialog->ExpandedRect().IsEmpty());
    delete dialog;
}

TEST_F(DialogPlacementTest, AModalDialogNeverCollapses) {
    ASSERT_TRUE(IniPutString(u"PlacementTest", u"LRCollapseMode", u"LEFT", file.Text()));
    // An edge is stored in the file, so it is the modal flag alone that keeps the timer from being
    // made. Collapse then has to do nothing without one.
    DialogBase* dialog = Make(0x1);
    dialog->FinishLayout(0, nullptr);
    EXPECT_EQ(dialog->CollapseTimerOf(), nullptr);
    dialog->Collapse();
    EXPECT_FALSE(dialog->IsCollapsed());
    delete dialog;
}

} // namespace
