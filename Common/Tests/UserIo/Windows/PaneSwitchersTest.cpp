// The tab control and the pane list box over their decks: which pane shows, tabs whose text no longer
// matches, and events for the shown pane's controls reaching that pane.
#include "Platform/SysDialogWindows.h"
#include "UserIo/DialogBase.h"
#include "UserIo/PaneListBox.h"
#include "UserIo/StaticControls.h"
#include "UserIo/TabControl.h"
#include "UserIo/ToolkitEvents.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <vector>

namespace {

// Notes which events and commits arrive at a pane, so that a test with two panes can tell which of
// them was reached.
class RecordingPane : public DialogPane {
public:
    RecordingPane(DialogBase* dialog, int32_t id, const char16_t* title) : DialogPane(dialog, id, title, 0) {}
    void OnEvent(int32_t id, vekEvent&) override { events.push_back(id); }
    void CommitHook1() override { ++commits; }
    std::vector<int32_t> events;
    int commits = 0;
};

class SwitcherDialog : public DialogBase {
public:
    SwitcherDialog() : DialogBase(nullptr, u"Panes", IntRect{100, 100, 500, 400}, kDialogNoOwner) {}
    void OnEvent(int32_t id, vekEvent& event) override {
        // The list stays null in the tab test, where events are simply not passed on. In the list
        // test this forwarding is the way events get to the shown pane.
        if (list)
            list->OnPaneEvent(id, event);
    }
    PaneListBox* list = nullptr;
};

class PaneSwitchersTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SYS_InitDialogClasses());
        dialog = new SwitcherDialog;
    }
    void TearDown() override {
        delete dialog;
        QApplication::processEvents();
    }
    // A pane holding one label.
    RecordingPane* MakePane(int32_t id, const char16_t* title, int32_t labelId) {
        // Each pane has a label with an id of its own, and the label's visibility stands for that
        // of the pane. The title is also the name by which the tab control looks a page up.
        auto* pane = new RecordingPane(dialog, id, title);
        auto* label = new Label(dialog, labelId, 0, IntRect{5, 5, 80, 20}, title);
        EXPECT_TRUE(pane->AddControl(label, true));
        return pane;
    }
    // The result of FindControl is used unchecked, so the id must belong to a control the dialog
    // knows, including one on a hidden pane.
    bool Shown(int32_t controlId) { return dialog->FindControl(controlId)->IsVisible(); }

    SwitcherDialog* dialog = nullptr;
};

TEST_F(PaneSwitchersTest, TabsShowTheirPanesUntilATabIsRenamedByHand) {
    auto* tabs = new TabControl(dialog, 101, 0, IntRect{10, 10, 300, 250});
    ASSERT_TRUE(dialog->AddControl(tabs));
    ASSERT_TRUE(tabs->AddPage(MakePane(1, u"First", 201)));
    ASSERT_TRUE(tabs->AddPage(MakePane(2, u"Second", 202)));
    ASSERT_EQ(dialog->RunModal(), 1);
    QApplication::processEvents();

    // Pages are chosen by position from 0 here, while the panes themselves carry ids 1 and 2.
    ASSERT_TRUE(tabs->SelectPage(0));
    EXPECT_TRUE(Shown(201));
    EXPECT_FALSE(Shown(202));
    ASSERT_TRUE(tabs->SelectPageByName(u"Second"));
    EXPECT_TRUE(Shown(202));
    EXPECT_FALSE(Shown(201));

    // The user's change of tab shows the pane of the new tab's title.
    ASSERT_TRUE(SYS_SetCurrentTab(tabs->Window(), 0));
    // The event carries no page number, so the control has to read the current tab, now 0, and
    // find the pane by that tab's title.
    TabEvent changed(kEventTabChanged, tabs);
    dialog->DispatchEvent(tabs->Id(), changed);
    EXPECT_TRUE(Shown(201));

    // Replaces the second tab behind the control's back: the tab now says "Renamed", while its
    // pane is still called "Second". The two no longer match, so selecting by the old name fails
    // and the first pane stays up.
    ASSERT_TRUE(SYS_DeleteTab(tabs->Window(), 1));
    ASSERT_TRUE(SYS_InsertTab(tabs->Window(), 1, u"Renamed"));
    EXPECT_FALSE(tabs->SelectPageByName(u"Second"));
    EXPECT_TRUE(Shown(201)) << "a title no tab carries switches nothing";

    tabs->Clear();
    int32_t count = -1;
    ASSERT_TRUE(SYS_GetTabCount(tabs->Window(), &count));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(tabs->Panes().FindPane(0), nullptr);
    // Called again on an empty control, to check that clearing twice does no harm.
    tabs->Clear();
}

TEST_F(PaneSwitchersTest, TheListShowsTheSelectedPaneAndHandsItItsControlsEvents) {
    // The first rectangle is for the list itself, the second for the area in which its panes
    // appear.
    auto* list = new PaneListBox(dialog, 101, 0, IntRect{10, 10, 100, 200}, IntRect{120, 10, 380, 250});
    ASSERT_TRUE(dialog->AddControl(list));
    // Must be set before events are sent, because the dialog's OnEvent passes them on through this
    // pointer.
    dialog->list = list;
    RecordingPane* first = MakePane(1, u"First", 201);
    RecordingPane* second = MakePane(2, u"Second", 202);
    ASSERT_TRUE(list->AddPane(first));
    ASSERT_TRUE(list->AddPane(second));
    ASSERT_EQ(dialog->RunModal(), 1);
    QApplication::processEvents();

    // The first pane was made with id 1, yet 0 selects it: the argument follows the order in which
    // panes were added.
    ASSERT_TRUE(list->SelectPaneById(0));
    EXPECT_TRUE(Shown(201));
    IntRect area;
    list->GetPaneRect(&area, false);
    // With false the area is given from its own origin: left is 0 and right is the width, 380 -
    // 120 = 260.
    EXPECT_EQ(area.left, 0);
    EXPECT_EQ(area.right, 260);

    // The list's own selection change switches the pane.
    ASSERT_TRUE(list->SelectIndex(1));
    // Sent by hand after the selection is moved. The path runs from the dialog's OnEvent to
    // OnPaneEvent, which switches the pane and marks the event as handled.
    ListEvent changed(kEventListSelChange, list);
    dialog->DispatchEvent(list->Id(), changed);
    EXPECT_TRUE(Shown(202));
    EXPECT_FALSE(Shown(201));
    EXPECT_EQ(changed.handled, 1);

    vekEvent click(kEventButtonClick, kGroupButton);
    // Control 202 sits on the second pane, which is now shown. The click takes the same path
    // through the dialog and ends in that pane alone.
    dialog->DispatchEvent(202, click);
    EXPECT_EQ(second->events, std::vector<int32_t>{202});
    EXPECT_TRUE(first->events.empty());

    // With false the commit goes to the shown pane; with true it also reaches the hidden first
    // one.
    list->PaneCommit(false);
    EXPECT_EQ(second->commits, 1);
    EXPECT_EQ(first->commits, 0);
    list->PaneCommit(true);
    EXPECT_EQ(first->commits, 1);
}

} // namespace
