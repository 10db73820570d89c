// Hover tips of dialog controls: the control's own text, or the text the dialog gives for it, shows
// once the pointer rests on the control; a press hides it.
#include "Foundation/Timer.h"
#include "Model/AppState.h"
#include "Platform/QtControls.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysFolders.h"
#include "Platform/SysFrame.h"
#include "Platform/WindowRecord.h"
#include "UserIo/DialogBase.h"
#include "UserIo/EditControls.h"
#include "UserIo/PopupPalette.h"
#include "UserIo/ToolkitEvents.h"
#include "Views/WindowTable.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

namespace {

// The clock for the timers: time passes only when a test raises this value, so no test really
// waits.
uint32_t gTicks = 5000;
uint32_t Ticks() {
    return gTicks;
}

// Finds the tip window by its object name among the top-level widgets; the result is null as long
// as no such window exists.
QWidget* Tooltip() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("VEK-TRAX ToolTip"))
            return w;
    return nullptr;
}

// Gives its own tip for field 102, 40 pixels right of the pointer.
class TipDialog : public DialogBase {
public:
    TipDialog() : DialogBase(nullptr, u"Tips", IntRect{200, 200, 500, 320}, kDialogNoOwner) {
        for (int32_t id : {101, 102, 103}) {
            auto* edit = new EditBox(this, id, 0, u"",
                                     IntRect{10, 10 + 30 * (id - 101), 120, 31 + 30 * (id - 101)}, 0);
            EXPECT_TRUE(AddControl(edit));
        }
        // The three fields cover the three cases: 101 has a text of its own, 102 has one that the
        // dialog overrides, and 103 has none.
        FindControl(101)->SetTipText(u"Width", 7);
        FindControl(102)->SetTipText(u"Stored", 8);
    }
    void OnEvent(int32_t id, vekEvent& event) override {
        if (event.group == kGroupTip && event.reason == kEventTipWanted && id == 102) {
            auto& tip = static_cast<TipEvent&>(event);
            tip.text = String(u"From the dialog");
            tip.offsetX = 40;
            // Marking the event as handled makes the dialog's text and offset win over the stored
            // text.
            event.handled = 1;
        }
    }
};

class DialogTipsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SYS_RegisterWindowClasses());
        ASSERT_TRUE(SYS_InitDialogClasses());
        SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES u"/").c_str());
        gAppState = new AppState;
        BuildPopupPalettes();
        SYS_ShowTooltip(2, 0, 0, nullptr);
        // Set before any dialog runs, so that the delay of a tip is measured on the test's clock
        // from the start.
        SetTickSource(Ticks);
    }
    void TearDown() override {
        SetTickSource(nullptr);
        // Takes the first record each time, which relies on removal closing the gap and lowering
        // the count. The guard ends the loop after kWindowPlaces rounds should a removal fail.
        for (int guard = 0; gWindowCount > 0 && guard < kWindowPlaces; ++guard) {
            WindowRecord* record = gWindows[0];
            // The record leaves the table before it is deleted, so the table never points to a
            // freed one.
            RemoveWindowRecord(record->windowNumber);
            delete record;
        }
        DestroyPopupPalettes();
        delete gAppState;
        gAppState = nullptr;
    }
    // Two moves over the control (the second lets the delay run) and the delay.
    QPoint RestOn(TipDialog& dialog, int32_t id) {
        QWidget* widget = WidgetOf(dialog.FindControl(id)->Window());
        QPoint global;
        for (QPoint at : {QPoint(20, 8), QPoint(24, 9)}) {
            global = widget->mapToGlobal(at);
            QMouseEvent move(QEvent::MouseMove, at, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(widget, &move);
        }
        // Moves the clock past the delay; PollTimers then runs what is due. The point returned is
        // the last pointer position, which the tests use to work out where the tip must be.
        gTicks += 49;
        PollTimers();
        return global;
    }
};

TEST_F(DialogTipsTest, TheControlsTextOrTheDialogsShowsWhereThePointerRests) {
    TipDialog dialog;
    ASSERT_EQ(dialog.RunModal(), 1);

    // The field without a tip comes first, while no other tip can still be showing.
    QPoint at = RestOn(dialog, 103);
    EXPECT_FALSE(IsHoverTipShown()) << "a control without a tip shows none";

    at = RestOn(dialog, 101);
    ASSERT_TRUE(IsHoverTipShown());
    ASSERT_NE(Tooltip(), nullptr);
    EXPECT_EQ(Tooltip()->pos(), at + QPoint(6, 16));

    at = RestOn(dialog, 102);
    ASSERT_TRUE(IsHoverTipShown());
    // The offset of 40 given by the dialog is added to the usual 6 to the right, so the tip starts
    // 46 right of the pointer and 16 below it.
    EXPECT_EQ(Tooltip()->pos(), at + QPoint(40 + 6, 16)) << "the dialog's own tip and offset";

    vekEvent press(kEventMouseButton, kGroupInput);
    press.state = kStatePrimaryPress;
    dialog.DispatchEvent(102, press);
    EXPECT_FALSE(IsHoverTipShown());
}

TEST_F(DialogTipsTest, APointerOverADialogRollsTheDockedToolWindowsUp) {
    int16_t id = -1;
    ASSERT_EQ(AddWindow(600, 200, 700, 350, 2, nullptr, &id), 1);
    WindowRecord* tool = nullptr;
    ASSERT_TRUE(FindWindowRecord(id, &tool));
    // Set by hand to mark the tool window as one that rolls up to the left.
    tool->rollLeft = 1;
    TipDialog dialog;
    ASSERT_EQ(dialog.RunModal(), 1);
    // The pointer only touches a field of the dialog, never the tool window itself. The window is
    // left in the table for TearDown to remove and delete.
    RestOn(dialog, 101);
    EXPECT_EQ(tool->rolledUp, 1);
}

} // namespace
