// Dialogs run modally over the event pump with real controls: focus on opening, the codes that end a
// run, a run ended before the dialog shows, and the list of open dialogs.
#include "Platform/QtControls.h"
#include "Platform/QtFrame.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysControls.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysEvents.h"
#include "Platform/SysFrame.h"
#include "Shell/MenuBar.h"
#include "UserIo/DialogBase.h"
#include "UserIo/DialogCollapseTimer.h"
#include "UserIo/DialogManager.h"
#include "UserIo/ToolkitEvents.h"
#include "UserIo/TreeView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// A dialog built in code: a label, two edit boxes, OK and Cancel. OK ends it with 1.
class RunSampleDialog : public DialogBase {
public:
    // The order of the Add calls matters to the tests: 101 is the first edit box, which takes the
    // focus on opening, and it follows the label directly, so a click on the label goes to it.
    explicit RunSampleDialog(ControlFlags flags = kModal | kDialogNoOwner)
        : DialogBase(nullptr, u"Sample", IntRect{100, 100, 420, 260}, flags) {
        // The label shares no usable id, so a test reaches it as the first entry of Controls().
        Add(kKindLabel, -1, SYS_CreateStatic(mWindow, -1, IntRect{10, 10, 80, 30}, u"Width", 0));
        Add(kKindEdit, 101, SYS_CreateEdit(mWindow, 101, IntRect{90, 10, 200, 34}, u"12.5", 0));
        Add(kKindEdit, 102, SYS_CreateEdit(mWindow, 102, IntRect{90, 40, 200, 64}, u"7", 0));
        Add(kKindPushButton, kIdOk,
            SYS_CreatePushButton(mWindow, kIdOk, IntRect{10, 100, 100, 130}, u"OK", 0, nullptr));
        Add(kKindPushButton, kIdCancel,
            SYS_CreatePushButton(mWindow, kIdCancel, IntRect{110, 100, 200, 130}, u"Cancel", 0, nullptr));
    }
    // The id must belong to a control of this dialog, as the result of FindControl is used
    // unchecked.
    QWidget* Widget(int32_t id) { return WidgetOf(FindControl(id)->Window()); }

    std::function<void(RunSampleDialog&, vekEvent&)> onOpening;
    int closedEvents = 0;

    void OnEvent(int32_t id, vekEvent& event) override {
        if (event.group == kGroupDialog && event.reason == kEventDialogOpening && onOpening)
            onOpening(*this, event);
        if (event.group == kGroupDialog && event.reason == kEventDialogClosed)
            ++closedEvents;
        // Only OK is handled here. Cancel, Escape and the close box are left to DialogBase, which
        // ends a modal run with 0.
        if (event.group == kGroupButton && event.reason == kEventButtonClick && id == kIdOk) {
            EndModal(1);
            event.handled = 1;
        }
    }

private:
    // A separate void function, because the ASSERT macros contain a return statement that a
    // constructor cannot have. A failure leaves this function only; the constructor goes on with
    // the next control.
    void Add(int16_t kind, int32_t id, SysWindow* window) {
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(AddControl(new DialogControl(this, kind, id, 0, window)));
    }
};

// Runs `action` from inside the modal loop, as soon as the loop waits for its first event.
void WhileRunning(std::function<void()> action) {
    // Has to be called before RunModal, which blocks. The zero timer fires when the loop first
    // processes events, and by then the dialog is open and shown.
    QTimer::singleShot(0, qApp, std::move(action));
}

class DialogRunTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(SYS_InitDialogClasses()); }
    void TearDown() override { QApplication::processEvents(); }
};

TEST_F(DialogRunTest, FocusGoesToTheFirstEditWithItsTextSelectedAndEscapeEndsWithZero) {
    RunSampleDialog dialog;
    auto* edit = static_cast<QLineEdit*>(dialog.Widget(101));
    // Without this flag the test could pass although the action, and the checks inside it, never
    // ran.
    bool checked = false;
    WhileRunning([&] {
        EXPECT_TRUE(dialog.IsOpen());
        EXPECT_TRUE(SYS_IsWindowVisible(dialog.Window()));
        EXPECT_EQ(WidgetOf(dialog.Window())->focusWidget(), edit);
        EXPECT_EQ(edit->selectedText(), QStringLiteral("12.5"));
        checked = true;
        // The key goes to the edit box, which has the focus, so the test also covers its way from
        // the field to the dialog.
        QTest::keyClick(edit, Qt::Key_Escape);
    });
    EXPECT_EQ(dialog.RunModal(), 0);
    EXPECT_TRUE(checked);
    EXPECT_FALSE(dialog.IsOpen());
    EXPECT_FALSE(SYS_IsWindowVisible(dialog.Window()));
    EXPECT_EQ(dialog.closedEvents, 1);
}

TEST_F(DialogRunTest, OkEndsWithTheDialogsCodeAndTheDialogRunsAgain) {
    RunSampleDialog dialog;
    for (int run = 0; run < 2; ++run) {
        WhileRunning([&] { QTest::mouseClick(dialog.Widget(kIdOk), Qt::LeftButton); });
        EXPECT_EQ(dialog.RunModal(), 1);
        // The end mark has to be cleared when the run returns; otherwise the second run would end
        // before it shows, as a dialog ended while opening does.
        EXPECT_FALSE(dialog.IsEnded());
    }
}

TEST_F(DialogRunTest, CancelAndTheCloseBoxEndWithZero) {
    RunSampleDialog dialog;
    WhileRunning([&] { QTest::mouseClick(dialog.Widget(kIdCancel), Qt::LeftButton); });
    EXPECT_EQ(dialog.RunModal(), 0);
    // Closing the window ends the run but leaves the dialog object usable, so its result can still
    // be read.
    WhileRunning([&] { WidgetOf(dialog.Window())->close(); });
    EXPECT_EQ(dialog.RunModal(), 0);
}

TEST_F(DialogRunTest, AHandlerThatEndsTheDialogBeforeItShowsReturnsWithoutShowing) {
    RunSampleDialog dialog;
    // The opening event comes before the window is shown. RunModal finds the dialog already ended
    // and returns 7, a code that no other path of this dialog gives.
    dialog.onOpening = [](RunSampleDialog& self, vekEvent&) { self.EndModal(7); };
    EXPECT_EQ(dialog.RunModal(), 7);
    EXPECT_FALSE(SYS_IsWindowVisible(dialog.Window()));
    EXPECT_FALSE(dialog.IsOpen());
}

TEST_F(DialogRunTest, ADialogWithoutOwnerRunInsideAnOwnedOneLeavesTheFrameEnabled) {
    ASSERT_TRUE(SYS_RegisterWindowClasses());
    ASSERT_TRUE(SYS_CreateFrameWindow());
    {
        // The outer dialog is owned by the frame and disables it while it runs; the inner one has
        // no owner. The block destroys both before the frame window goes.
        RunSampleDialog outer(kModal), inner(kModal | kDialogNoOwner);
        bool frameDisabled = false, innerEnded = false;
        WhileRunning([&] {
            frameDisabled = !FrameWindow()->isEnabled();
            // Queued from inside the outer loop and before the inner RunModal blocks, so the inner
            // loop picks it up. Only after the inner run has returned is the outer OK clicked.
            WhileRunning([&] { QTest::mouseClick(inner.Widget(kIdOk), Qt::LeftButton); });
            innerEnded = inner.RunModal() == 1;
            QTest::mouseClick(outer.Widget(kIdOk), Qt::LeftButton);
        });
        EXPECT_EQ(outer.RunModal(), 1);
        EXPECT_TRUE(frameDisabled);
        EXPECT_TRUE(innerEnded);
        // Checked after both runs: the inner dialog's end must not leave the frame disabled once
        // the outer one is over.
        EXPECT_TRUE(FrameWindow()->isEnabled());
    }
    SYS_DestroyFrameWindow();
    SYS_UnregisterWindowClasses();
}

TEST_F(DialogRunTest, AModelessDialogOpensAndReturnsAtOnce) {
    RunSampleDialog dialog(kDialogNoOwner);
    // For a modeless dialog 1 means that it has opened, not that OK was clicked.
    EXPECT_EQ(dialog.RunModal(), 1);
    EXPECT_TRUE(dialog.IsOpen());
    EXPECT_TRUE(SYS_IsWindowVisible(dialog.Window()));
    EXPECT_EQ(dialog.RunModal(), 0) << "an open dialog does not open again";
    // 0 hides the open dialogs and 1 shows them again.
    RefreshAllDialogs(0);
    EXPECT_FALSE(SYS_IsWindowVisible(dialog.Window()));
    RefreshAllDialogs(1);
    EXPECT_TRUE(SYS_IsWindowVisible(dialog.Window()));
    // The close box closes a modeless dialog.
    DialogEvent close(kEventCloseRequest);
    // The close request is handled within this call, so the checks below need no event processing.
    dialog.DispatchEvent(kDialogId, close);
    EXPECT_FALSE(dialog.IsOpen());
    EXPECT_EQ(dialog.closedEvents, 1);
}

TEST_F(DialogRunTest, AClickOnALabelActivatesTheEditBoxAfterIt) {
    RunSampleDialog dialog;
    auto* edit = static_cast<QLineEdit*>(dialog.Widget(101));
    bool checked = false;
    WhileRunning([&] {
        // Opening has already given 101 the focus and selected its text. Both are undone first, or
        // the checks would pass without the click.
        dialog.Widget(102)->setFocus();
        edit->deselect();
        QTest::mouseClick(WidgetOf(dialog.Controls().front()->Window()), Qt::LeftButton);
        EXPECT_EQ(WidgetOf(dialog.Window())->focusWidget(), edit);
        EXPECT_EQ(edit->selectedText(), QStringLiteral("12.5"));
        checked = true;
        QTest::mouseClick(dialog.Widget(kIdCancel), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.RunModal(), 0);
    EXPECT_TRUE(checked);
}

TEST_F(DialogRunTest, AModelessDialogChecksItsMenuCommandWhileItIsOpen) {
    MenuBar bar(1);
    auto* menu = new Menu(String(u"Window"), 140 * 256);
    // The command number holds the menu number times 256 plus the item: 140 * 256 + 3 = 35843.
    // SetMenuCommand below names the same item as the pair 140 and 3.
    auto* item = new MenuItem(String(u"Sample"), 140 * 256 + 3, 0, 0, nullptr, 140, 3);
    menu->AppendItem(item);
    bar.menus->AppendSubMenu(menu);
    // The bar is a local object, so the global pointer has to be put back before the test returns.
    MenuBar* saved = gMainMenuBar;
    gMainMenuBar = &bar;
    {
        // The block ends the dialog while the bar is still the main menu, so its closing code
        // finds the item.
        RunSampleDialog dialog(kDialogNoOwner);
        dialog.SetMenuCommand(140, 3);
        EXPECT_EQ(dialog.RunModal(), 1);
        EXPECT_TRUE(item->IsChecked());
        dialog.Close();
        EXPECT_FALSE(item->IsChecked());
    }
    gMainMenuBar = saved;
}

TEST_F(DialogRunTest, TheFrameMenuOfAModelessDialogTogglesItsRollUpEdges) {
    RunSampleDialog dialog(kDialogNoOwner);
    ASSERT_EQ(dialog.RunModal(), 1);
    // Item 4 top, 5 right, 6 bottom, 7 left; the expected edges and collapse timer state afterwards.
    struct Choice {
        int item;
        char leftRight, topBottom;
        int32_t state;
    };
    // The choices build on each other, as all act on the same dialog. Item 4 sets T; 6 replaces it
    // with B, since top and bottom share one place; 7 adds L; 6 again clears B; 7 again clears L.
    // With no edge left the timer goes to state 1.
    for (const Choice& choice : {Choice{4, 0, 'T', 4}, Choice{6, 0, 'B', 4}, Choice{7, 'L', 'B', 4},
                                 Choice{6, 'L', 0, 4}, Choice{7, 0, 0, 1}}) {
        // The menu answer is set before the press, because the menu is opened and answered within
        // DispatchEvent. Item 4 gives 61 * 256 + 4 = 15620.
        SYS_ScriptMenuAnswer(61 * 256 + choice.item);
        vekEvent press(kEventMouseButton, kGroupInput);
        // The press must be both secondary and on the window's frame to bring up this menu.
        press.state = kStateSecondaryPress | kStateNonClient;
        dialog.DispatchEvent(kDialogId, press);
        EXPECT_EQ(press.handled, 1);
        EXPECT_EQ(dialog.LeftRightEdge(), choice.leftRight) << choice.item;
        EXPECT_EQ(dialog.TopBottomEdge(), choice.topBottom) << choice.item;
        EXPECT_EQ(dialog.CollapseTimerOf()->State(), choice.state) << choice.item;
    }
    SYS_EndScriptedAnswers();
}

TEST_F(DialogRunTest, ThePointerOverOneDialogRollsTheOtherDockedDialogUp) {
    RunSampleDialog docked(kDialogNoOwner), other(kDialogNoOwner);
    ASSERT_EQ(docked.RunModal(), 1);
    ASSERT_EQ(other.RunModal(), 1);
    SYS_ScriptMenuAnswer(61 * 256 + 7); // rolls up to the left
    vekEvent press(kEventMouseButton, kGroupInput);
    press.state = kStateSecondaryPress | kStateNonClient;
    docked.DispatchEvent(kDialogId, press);
    SYS_EndScriptedAnswers();
    // The first dialog must be docked and expanded here, or its later change to state 5 would say
    // nothing about the pointer.
    ASSERT_EQ(docked.CollapseTimerOf()->State(), 4);

    QWidget* edit = other.Widget(101);
    // The move is sent to a field, not to the dialog's window, so a pointer over a control has to
    // count as over its dialog.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), edit->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &move);
    EXPECT_EQ(docked.CollapseTimerOf()->State(), 5) << "the roll-up waits for its delay";
    EXPECT_EQ(other.CollapseTimerOf()->State(), 1) << "a dialog without an edge stays as it is";
}

TEST_F(DialogRunTest, OpeningGivesAControlTheGroupThatEnclosesItAsParent) {
    RunSampleDialog dialog;
    auto* group =
        new DialogControl(&dialog, kKindGroupBox, 103, kStyleContainer,
                          SYS_CreateGroupBox(dialog.Window(), 103, IntRect{80, 36, 210, 70}, u"Height", 0));
    ASSERT_TRUE(dialog.AddControl(group));
    WhileRunning([&] { QTest::mouseClick(dialog.Widget(kIdCancel), Qt::LeftButton); });
    EXPECT_EQ(dialog.RunModal(), 0);
    // The parents are set on opening, so they are checked only after a run.
    EXPECT_EQ(dialog.FindControl(102)->Parent(), group);
    EXPECT_EQ(dialog.FindControl(101)->Parent(), &dialog);
}

TEST_F(DialogRunTest, ADestroyedDialogLeavesAnEntryTheNextOneTakes) {
    auto* first = new RunSampleDialog;
    RunSampleDialog second;
    // The place is kept as an index, which stays valid if the list grows when the third dialog is
    // added.
    const auto firstIndex = std::find(gDialogs.begin(), gDialogs.end(), first) - gDialogs.begin();
    delete first;
    // Destroying a dialog empties its entry and does not remove it, so the other dialogs keep
    // their places and code that walks gDialogs has to expect null.
    EXPECT_EQ(gDialogs[firstIndex], nullptr);
    RunSampleDialog third;
    EXPECT_EQ(gDialogs[firstIndex], &third);
}

TEST_F(DialogRunTest, SizingKeepsTheMinimumWidthByMovingTheDraggedEdge) {
    RunSampleDialog dialog;
    dialog.SetSizeLimits(200, 0, 0, 0);
    DialogEvent sizing(kEventSizing);
    // 1 stands for the left edge being dragged, so that is the side that gives way.
    sizing.edges = 1;
    sizing.sizingRect = IntRect{300, 100, 449, 300};
    dialog.DispatchEvent(kDialogId, sizing);
    // The width counts both ends: 449 - 300 + 1 = 150, below the minimum of 200. The right side
    // stays at 449 and the left one moves to 449 - 200 + 1 = 250.
    EXPECT_EQ(sizing.sizingRect.left, 250);
    EXPECT_EQ(sizing.sizingRect.right - sizing.sizingRect.left + 1, 200);
}

TEST_F(DialogRunTest, MovingSnapsToTheScreenEdgeWithinNinePixels) {
    RunSampleDialog dialog;
    // A left side 5 inside or 9 outside the screen edge at 0 snaps to it; at 10 it is too far away
    // and stays.
    for (const auto& [left, snapped] : {std::pair{5, 0}, std::pair{-9, 0}, std::pair{10, 10}}) {
        DialogEvent moving(kEventMoving);
        moving.movingRect = IntRect{left, 300, left + 200, 400};
        dialog.DispatchEvent(kDialogId, moving);
        EXPECT_EQ(moving.movingRect.left, snapped) << left;
        // The event counts as handled only if the rectangle was changed.
        EXPECT_EQ(moving.handled != 0, left != snapped) << left;
    }
}

TEST_F(DialogRunTest, OperationsByIdAndControlOrder) {
    RunSampleDialog dialog;
    EXPECT_TRUE(dialog.SetControlText(102, u"3*4"));
    double value = 0;
    EXPECT_TRUE(dialog.GetControlDouble(102, &value));
    // The text 3*4 is evaluated when the number is read.
    EXPECT_DOUBLE_EQ(value, 12);
    EXPECT_FALSE(dialog.SetControlText(555, u"x"));
    EXPECT_FALSE(dialog.GetControlDouble(555, &value));
    EXPECT_EQ(dialog.NextControlAfterId(101), dialog.FindControl(102));
    // Cancel was added last, so nothing follows it.
    EXPECT_EQ(dialog.NextControlAfterId(kIdCancel), nullptr);
    // Positions count from 1: label, 101, 102, then OK as the fourth.
    EXPECT_EQ(dialog.IndexOfControl(dialog.FindControl(kIdOk)), 4);
}

// The button held is what the mouse input says. A painted row or a selected tree row carries a state
// word read when it was made, which may still show a button whose release had not been read yet; taken
// from it, the button stayed "held" and a tool's next key read counted as a click.
TEST_F(DialogRunTest, OnlyMouseInputChangesTheButtonHeld) {
    RunSampleDialog dialog;
    struct Case {
        int16_t group, reason;
        int16_t held;
    };
    const Case cases[] = {
        {kGroupOwnerDraw, kEventOwnerDraw, 0}, {kGroupTree, kEventTreeSelect, 0},
        {kGroupEdit, kEventTextChange, 0},     {kGroupInput, kEventMouseButton, 1},
        {kGroupInput, kEventMouseMove, 1},
    };
    for (const Case& c : cases) {
        // Reset for each case, so a 1 left by a mouse case cannot pass for the result of the next
        // one.
        gMouseButton = 0;
        vekEvent event(c.reason, c.group);
        // Every case carries the same state word with the button down, so the group alone decides
        // whether it is taken over.
        event.state = kInputPrimaryDown;
        dialog.DispatchEvent(kIdOk, event);
        EXPECT_EQ(gMouseButton, c.held) << "group " << c.group << ", reason " << c.reason;
    }
    gMouseButton = 0;
}

} // namespace
