// The dialog side of pick steps: the modal loop that runs the current step, moving on to the next
// step, a click into a step's field, the steps of the panes of a layout box, and picked values that
// reach the fields without edit events.
#include "Model/AppState.h"
#include "Platform/QtControls.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysEvents.h"
#include "UserIo/Buttons.h"
#include "UserIo/DialogBase.h"
#include "UserIo/DialogPane.h"
#include "UserIo/DialogPickStep.h"
#include "UserIo/EditControls.h"
#include "UserIo/ToolkitEvents.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <functional>
#include <utility>
#include <vector>

namespace {

// A step bound to one number field: its first `quickPicks` picks write the value and succeed at once;
// after those it waits like a step that does not pick.
class FieldStep : public DialogPickStep {
public:
    // The constructor only stores the value and binds the field; adding the step to the dialog is
    // left to each test, so a test can set enabled, quickPicks and the hooks first.
    FieldStep(DialogBase* dialog, int32_t editId, double value)
        : DialogPickStep(dialog, 1, 0, kPickPoint), mValue(value) {
        // WriteField(0, ...) in Pick writes to the field bound here, and FindPickStepById finds
        // the step by this same field id.
        BindPair(0, 0, editId);
    }
    // Returns 1 at once while quickPicks is above zero and otherwise hands over to the waiting
    // base Pick. picks counts every start of the step, whether it then succeeds or waits.
    int16_t Pick() override {
        if (beforePick)
            beforePick();
        ++picks;
        if (quickPicks > 0) {
            --quickPicks;
            WriteField(0, mValue);
            return 1;
        }
        // The action is queued, not called, because it has to run while the base Pick below is
        // waiting and processing events.
        if (whileWaiting) {
            // Taken out before it is queued so that it runs once; a later Pick of the same step
            // then only waits. The explicit null is needed because a moved-from std::function may
            // still hold something.
            auto action = std::move(whileWaiting);
            whileWaiting = nullptr;
            QTimer::singleShot(0, qApp, action);
        }
        return DialogPickStep::Pick();
    }
    int picks = 0;
    int quickPicks = 0;
    std::function<void()> whileWaiting;
    std::function<void()> beforePick;

private:
    double mValue;
};

// Records the pick-step and edit events it hears, as (reason, step) pairs; OK ends it with 1.
class StepDialog : public DialogBase {
public:
    explicit StepDialog(ControlFlags flags = kModal | kDialogNoOwner)
        : DialogBase(nullptr, u"Steps", IntRect{100, 100, 500, 300}, flags) {
        for (int i = 0; i < 3; ++i) {
            // Ids 101, 102 and 103 lie one under another, 30 units apart; the last one gets the
            // rectangle {10, 70, 120, 91}.
            edits[i] = new NumberEdit(this, 101 + i, kStyleNumberEdit, 0,
                                      IntRect{10, 10 + 30 * i, 120, 31 + 30 * i}, 0);
            EXPECT_TRUE(AddControl(edits[i]));
        }
        ok = new PushButton(this, kIdOk, 0, u"OK", IntRect{200, 10, 280, 34});
        EXPECT_TRUE(AddControl(ok));
    }
    void OnEvent(int32_t, vekEvent& event) override {
        // The range test relies on the pick-step reasons being numbered without a gap for others,
        // with changing first and deactivated last.
        if (event.group == kGroupDialog && event.reason >= kEventPickStepChanging &&
            event.reason <= kEventPickStepDeactivated) {
            // The cast is valid only after the group and reason checks. For a deactivated event
            // steps[0] is the step being left, for an activated one the step being entered.
            heard.emplace_back(event.reason, static_cast<DialogEvent&>(event).steps[0]);
            // Marking the changing event as handled is the refusal: the current step stays and no
            // further events follow.
            if (event.reason == kEventPickStepChanging && refuseChange)
                event.handled = 1;
        }
        if (event.group == kGroupEdit && event.reason == kEventTextChange)
            ++editEvents;
        if (event.group == kGroupButton && event.reason == kEventButtonClick && event.control == ok) {
            EndModal(1);
            event.handled = 1;
        }
    }
    QWidget* Widget(DialogControl* control) { return WidgetOf(control->Window()); }

    NumberEdit* edits[3] = {};
    PushButton* ok = nullptr;
    // The steps are kept as plain addresses, for comparison only.
    std::vector<std::pair<int, void*>> heard;
    bool refuseChange = false;
    int editEvents = 0;
};

using HeardSteps = std::vector<std::pair<int, void*>>;

class DialogPickStepsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SYS_InitDialogClasses());
        // The modal loop leaves as soon as this global is set, so a value left by one test would
        // end the dialogs of the next.
        gCommandState = 0;
    }
    void TearDown() override {
        gCommandState = 0;
        // Delivers what is still queued, so that nothing posted by one test arrives in another.
        QApplication::processEvents();
    }
};

TEST_F(DialogPickStepsTest, AdvancingSkipsADisabledStepAndTheDialogMayRefuse) {
    StepDialog dialog;
    FieldStep first(&dialog, 101, 1), second(&dialog, 102, 2);
    second.enabled = 0;
    dialog.AddPickStep(&first, false);
    dialog.AddPickStep(&second, false);
    // The first step added becomes current right away, without the loop running; adding the second
    // one does not change that.
    EXPECT_EQ(dialog.GetCurrentPickStep(), &first);
    EXPECT_EQ(dialog.heard, (HeardSteps{{kEventPickStepActivated, &first}}));

    dialog.heard.clear();
    dialog.AdvancePickStep();
    EXPECT_EQ(dialog.GetCurrentPickStep(), &first) << "the disabled second step is skipped";
    // With the second step disabled the search wraps round to the first one. It still goes through
    // the whole change, so all four events name the same step.
    EXPECT_EQ(dialog.heard, (HeardSteps{{kEventPickStepChanging, &first},
                                        {kEventPickStepDeactivated, &first},
                                        {kEventPickStepActivated, &first},
                                        {kEventPickStepChanged, &first}}));

    second.enabled = 1;
    dialog.refuseChange = true;
    dialog.heard.clear();
    dialog.AdvancePickStep();
    EXPECT_EQ(dialog.GetCurrentPickStep(), &first) << "the handler refused the change";
    EXPECT_EQ(dialog.heard, (HeardSteps{{kEventPickStepChanging, &first}}));

    dialog.refuseChange = false;
    dialog.AdvancePickStep();
    EXPECT_EQ(dialog.GetCurrentPickStep(), &second);
    // The lookup takes the id of a bound field. The OK button has no step, so its id gives
    // nullptr.
    EXPECT_EQ(dialog.FindPickStepById(102), &second);
    EXPECT_EQ(dialog.FindPickStepById(kIdOk), nullptr);
}

TEST_F(DialogPickStepsTest, TheModalLoopRunsEachStepAndMovesOnUntilOkEndsIt) {
    StepDialog dialog;
    FieldStep first(&dialog, 101, 4.5), second(&dialog, 102, 7.25);
    first.quickPicks = 1;
    second.quickPicks = 1;
    // The fields' own filling on opening is over when the first pick starts.
    first.beforePick = [&] {
        dialog.editEvents = 0;
        // This destroys the lambda that is running, so it has to stay the last statement in it.
        first.beforePick = nullptr;
    };
    dialog.AddPickStep(&first, false);
    dialog.AddPickStep(&second, false);
    // After both quick picks the loop is back at the first step, which now waits for the dialog.
    first.whileWaiting = [&] { QTest::mouseClick(dialog.Widget(dialog.ok), Qt::LeftButton); };
    EXPECT_EQ(dialog.RunModal(), 1);
    // The first step writes 4.5, the second writes 7.25, and the loop wraps round to the first.
    // Its quick pick is used up, so its second run waits until the queued click on OK ends the
    // dialog.
    EXPECT_EQ(first.picks, 2);
    EXPECT_EQ(second.picks, 1);
    double value = 0;
    dialog.edits[0]->GetValueDouble(&value);
    EXPECT_DOUBLE_EQ(value, 4.5);
    dialog.edits[1]->GetValueDouble(&value);
    EXPECT_DOUBLE_EQ(value, 7.25);
    EXPECT_EQ(dialog.editEvents, 0) << "picked values reach the fields without edit events";
    EXPECT_EQ(gCommandState, 0) << "the dialog's own end does not stop the running command";
    EXPECT_FALSE(dialog.IsOpen());
}

TEST_F(DialogPickStepsTest, AClickIntoAStepsFieldMakesThatStepCurrent) {
    StepDialog dialog;
    FieldStep first(&dialog, 101, 1), third(&dialog, 103, 3);
    dialog.AddPickStep(&first, true);
    dialog.AddPickStep(&third, false);
    first.whileWaiting = [&] {
        // Drops the events from adding and opening, so that the list checked at the end holds the
        // switch alone.
        dialog.heard.clear();
        QTest::mouseClick(dialog.Widget(dialog.edits[2]), Qt::LeftButton);
    };
    third.whileWaiting = [&] {
        EXPECT_EQ(WidgetOf(dialog.Window())->focusWidget(), dialog.Widget(dialog.edits[2]));
        QTest::mouseClick(dialog.Widget(dialog.ok), Qt::LeftButton);
    };
    EXPECT_EQ(dialog.RunModal(), 1);
    EXPECT_EQ(third.picks, 1) << "the clicked field's step ran";
    // A click sends no changing and no changed event, unlike AdvancePickStep, so the dialog gets
    // no chance to refuse the switch.
    EXPECT_EQ(dialog.heard,
              (HeardSteps{{kEventPickStepDeactivated, &first}, {kEventPickStepActivated, &third}}));
}

TEST_F(DialogPickStepsTest, ACommandChosenWhileAStepRunsLeavesTheLoopAndStaysSet) {
    StepDialog dialog;
    FieldStep step(&dialog, 101, 1);
    dialog.AddPickStep(&step, false);
    // As a command chosen from the menu: the state is set and the waiting loop wakes up.
    step.whileWaiting = [] {
        gCommandState = 1;
        // Setting the global sends no event by itself; without the wake-up the loop would go on
        // waiting and not look at it.
        SYS_WakeEventPump();
    };
    // No EndModal was called, so the run gives 0, and the command state is left for the code that
    // runs the command.
    EXPECT_EQ(dialog.RunModal(), 0);
    EXPECT_EQ(gCommandState, 1);
    EXPECT_EQ(step.picks, 1);
}

TEST_F(DialogPickStepsTest, OnlyTheShownPanesStepsAreEnabled) {
    StepDialog dialog;
    FieldStep first(&dialog, 101, 1), second(&dialog, 102, 2), outside(&dialog, 103, 3);
    for (FieldStep* step : {&first, &second, &outside})
        dialog.AddPickStep(step, false);
    LayoutBox box(&dialog, IntRect{0, 0, 300, 200}, false);
    auto* paneA = new DialogPane(&dialog, 1, u"A", 0);
    auto* paneB = new DialogPane(&dialog, 2, u"B", 0);
    paneA->AddControl(dialog.edits[0], false);
    paneB->AddControl(dialog.edits[1], false);
    box.AddPane(paneA);
    box.AddPane(paneB);
    // Adding a pane already disables the steps of its fields; none is enabled until SelectPane is
    // called.
    EXPECT_EQ(first.enabled, 0);
    EXPECT_EQ(second.enabled, 0);
    // Panes are chosen by id. A step belongs to a pane through its field: 102 was added to pane B,
    // and the second step is bound to 102.
    box.SelectPane(2);
    EXPECT_EQ(first.enabled, 0);
    EXPECT_EQ(second.enabled, 1);
    box.SelectPane(1);
    EXPECT_EQ(first.enabled, 1);
    EXPECT_EQ(second.enabled, 0);
    EXPECT_EQ(outside.enabled, 1) << "a step of no pane is left alone";
}

TEST_F(DialogPickStepsTest, OperationsByIdReadAndWriteEveryNumberForm) {
    StepDialog dialog;
    EXPECT_TRUE(dialog.SetControlShort(101, -12));
    int16_t s = 0;
    EXPECT_TRUE(dialog.GetControlShort(101, &s));
    EXPECT_EQ(s, -12);
    uint32_t u = 0;
    EXPECT_TRUE(dialog.GetControlULong(101, &u)) << "a negative value is allowed";
    // The sign is dropped: -12 is read as 12, not wrapped round to 4294967284.
    EXPECT_EQ(u, 12u);
    EXPECT_TRUE(dialog.SetControlULong(102, 200));
    uint8_t b = 0;
    EXPECT_TRUE(dialog.GetControlByte(102, &b));
    // 200 is above 127, so a read through a signed byte would show up here as -56.
    EXPECT_EQ(b, 200);
    // The text of a number field is evaluated when it is read, so 2.5*2 gives 5.
    EXPECT_TRUE(dialog.SetControlText(103, u"2.5*2"));
    float f = 0;
    EXPECT_TRUE(dialog.GetControlFloat(103, &f));
    EXPECT_FLOAT_EQ(f, 5.0f);
    EXPECT_TRUE(dialog.SetControlAngle(103, 30.5, 0));
    double angle = 0;
    EXPECT_TRUE(dialog.GetControlAngle(103, &angle, 0, 0, 0));
    EXPECT_NEAR(angle, 30.5, 1e-9);
    float angleF = 0;
    EXPECT_TRUE(dialog.GetControlAngleFloat(103, &angleF, 0, 0, 0));
    // Neighbouring floats near 30 are about 2e-6 apart, so this tolerance allows a few rounding
    // steps.
    EXPECT_NEAR(angleF, 30.5f, 1e-5);
    // No control has the id 555; the operations report that by returning false.
    EXPECT_FALSE(dialog.SetControlShort(555, 1));
    EXPECT_FALSE(dialog.GetControlByte(555, &b));
    EXPECT_FALSE(dialog.GetControlAngle(555, &angle, 0, 0, 0));
}

TEST_F(DialogPickStepsTest, AMessageBoxOfTheDialogAnswersWithTheToolkitCodes) {
    StepDialog dialog;
    // The answer is set before the call, because MessageBox returns only once it has one.
    SYS_ScriptBoxAnswer(SysButtonYes);
    EXPECT_EQ(dialog.MessageBox(4, u"Replace it?", u"Steps"), kIdYes);
    EXPECT_TRUE(SYS_LastScriptedBox().text == u"Replace it?");
    SYS_ScriptBoxAnswer(SysButtonCancel);
    EXPECT_EQ(dialog.MessageBox(2, u"Go on?", u"Steps"), kIdCancel);
    SYS_EndScriptedAnswers();
}

} // namespace
