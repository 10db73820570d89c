// The Advanced Blend Options and Advanced Skin Options dialogs: the boxes each form builds, what OK reads
// back and Cancel leaves, the skin dialog's enable rules, and the fillet's and chamfer's Ctrl hooks that
// open them only on the release of a Ctrl tap.
#include "Solids/BlendOptionDialogs.h"

#include "SolidFixture.h"

#include "Foundation/StringTable.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysControls.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysFrame.h"
#include "Solids/BlendCommands.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/DialogBase.h"
#include "UserIo/ToolkitEvents.h"

namespace {

// Each test starts from the same three option globals, because the dialogs' hooks work on globals
// that outlive a single test. The dialogs are built directly and driven by hand-made events, so no
// modal loop runs except in the hook test, which scripts its answers.
class BlendOptionDialogsTest : public SolidTest {
protected:
    void SetUp() override {
        SolidTest::SetUp();
        ASSERT_TRUE(SYS_InitDialogClasses());
        ASSERT_TRUE(SYS_RegisterWindowClasses());
        ASSERT_TRUE(SYS_CreateFrameWindow());
        gBlendSmoothChain = 1;
        gBlendGuideCurve = 0;
        gBlendRemoteInts = 0;
    }
    void TearDown() override {
        // Scripted answers end first, so one left over cannot answer a dialog in a later test. The
        // rest undoes SetUp in reverse: the frame window goes before its classes are unregistered.
        SYS_EndScriptedAnswers();
        SYS_DestroyFrameWindow();
        SYS_UnregisterWindowClasses();
        SolidTest::TearDown();
    }
    // Delivers an event to the dialog as if the control with this id had raised it.
    static void Send(DialogBase& dialog, int32_t id, int16_t reason) {
        vekEvent event(reason, 0, dialog.FindControl(id));
        dialog.DispatchEvent(id, event);
    }
    // Stands in for the dialog being shown. Tests set the box members before this call, since
    // opening is when the stored values reach the controls.
    static void Open(DialogBase& dialog) {
        DialogEvent opened(kEventDialogOpening);
        dialog.DispatchEvent(kDialogId, opened);
    }
    // A click on a check box: its state flipped, then the dialog told.
    static void Click(DialogBase& dialog, int32_t id) {
        auto* box = dynamic_cast<CheckBox*>(dialog.FindControl(id));
        ASSERT_NE(box, nullptr) << id;
        // The state must flip before the event is sent, because the dialog reacts to the state the
        // box has after the click.
        box->SetCheck(box->IsChecked() ? 0 : 1);
        Send(dialog, id, kEventCheckClick);
    }
    // A missing control, or one that is not a check box, also counts as unchecked, so a false
    // result alone does not show that the box exists.
    static bool Checked(DialogBase& dialog, int32_t id) {
        auto* box = dynamic_cast<CheckBox*>(dialog.FindControl(id));
        return box && box->IsChecked();
    }
    // The control must exist on the form under test, since the result of the lookup is used
    // without a null check.
    static bool Enabled(DialogBase& dialog, int32_t id) {
        return SYS_IsWindowEnabled(dialog.FindControl(id)->Window());
    }
};

} // namespace

TEST_F(BlendOptionDialogsTest, TheShortBlendFormHasTwoBoxesAndOkReadsOnlyThem) {
    struct Case {
        int16_t shortForm;
        bool hasGuideBox;
    } cases[] = {{1, false}, {0, true}};
    // Form 1 lacks box 103 and takes its title from string 3107; form 0 has the box and uses
    // string 2150.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shortForm);
        AdvancedBlendOptionsDialog dialog(c.shortForm, nullptr, 1);
        EXPECT_EQ(dialog.FindControl(103) != nullptr, c.hasGuideBox);
        char16_t title[200] = {};
        SYS_GetWindowText(dialog.Window(), title, 200);
        EXPECT_EQ(String(title), StringRef(c.shortForm ? 3107 : 2150).GetString());
        // The starting values make each click visible after OK: box 102 goes from 1 to 0 and box
        // 104 from 0 to 1. Box 103 goes from 0 to 1 only on the form that shows it.
        dialog.box102 = 1;
        dialog.box103 = 0;
        dialog.box104 = 0;
        Open(dialog);
        EXPECT_TRUE(Checked(dialog, 102));
        EXPECT_FALSE(Checked(dialog, 104));
        Click(dialog, 102);
        Click(dialog, 104);
        if (c.hasGuideBox)
            Click(dialog, 103);
        Send(dialog, kIdOk, kEventButtonClick);
        EXPECT_EQ(dialog.box102, 0);
        EXPECT_EQ(dialog.box104, 1);
        // On the short form there is no control to read, so the member keeps the 0 it was given
        // before opening.
        EXPECT_EQ(dialog.box103, c.hasGuideBox ? 1 : 0);
    }
}

TEST_F(BlendOptionDialogsTest, TheSkinDialogsBox107StandsForBoxes103And104) {
    // Passing 0 builds the form that has box 107; the next test passes 1 and finds it absent.
    AdvancedSkinOptionsDialog dialog(0, nullptr, 1);
    dialog.box103 = 1;
    dialog.box104 = 0;
    Open(dialog);
    EXPECT_TRUE(Checked(dialog, 103));
    // Boxes 103 and 104 are now both checked, which differs from the stored 1 and 0. The later
    // restore can therefore be told apart from a reload of the stored values.
    Click(dialog, 104);
    Click(dialog, 107);
    EXPECT_FALSE(Checked(dialog, 103));
    EXPECT_FALSE(Checked(dialog, 104));
    EXPECT_FALSE(Enabled(dialog, 103));
    EXPECT_FALSE(Enabled(dialog, 104));
    Click(dialog, 107);
    EXPECT_TRUE(Checked(dialog, 103)) << "the states they had before come back";
    EXPECT_TRUE(Checked(dialog, 104));
    EXPECT_TRUE(Enabled(dialog, 103));
    EXPECT_TRUE(Enabled(dialog, 104));

    // OK with box 107 checked keeps the stored values of boxes 103 and 104.
    Click(dialog, 104);
    Click(dialog, 107);
    Send(dialog, kIdOk, kEventButtonClick);
    EXPECT_EQ(dialog.box107, 1);
    // The box itself shows unchecked at this point, because 107 cleared it, yet the member stays
    // 1.
    EXPECT_EQ(dialog.box103, 1);
    EXPECT_EQ(dialog.box104, 0);
}

TEST_F(BlendOptionDialogsTest, Box108EnablesTheNumbersAndOkReadsThemOnlyThen) {
    AdvancedSkinOptionsDialog dialog(1, nullptr, 1);
    EXPECT_EQ(dialog.FindControl(107), nullptr);
    dialog.firstNumber = 0.25;
    dialog.secondNumber = 0.75;
    Open(dialog);
    EXPECT_FALSE(Enabled(dialog, 109));
    EXPECT_FALSE(Enabled(dialog, 111));
    // Typing into the disabled field makes the check meaningful: if OK read the field, the member
    // would become 3 instead of staying 0.25.
    dialog.FindControl(109)->SetText(u"3");
    Send(dialog, kIdOk, kEventButtonClick);
    EXPECT_EQ(dialog.firstNumber, 0.25) << "a disabled field is not read";

    Click(dialog, 108);
    EXPECT_TRUE(Enabled(dialog, 109));
    EXPECT_TRUE(Enabled(dialog, 111));
    dialog.FindControl(109)->SetText(u"3");
    Send(dialog, kIdOk, kEventButtonClick);
    EXPECT_EQ(dialog.box108, 1);
    EXPECT_EQ(dialog.firstNumber, 3);
    // Field 111 was never edited, so OK gives back the value set before opening.
    EXPECT_EQ(dialog.secondNumber, 0.75);
}

TEST_F(BlendOptionDialogsTest, TheCtrlHooksOpenTheDialogOnlyOnTheReleaseOfATap) {
    int shown = 0;
    // Passed along with each scripted answer, so the count rises once for each dialog that really
    // opens.
    auto look = [&](SysWindow*) { ++shown; };
    // Ctrl going down (its press time in the stamp) and Ctrl with another key open nothing.
    state.ctrlTime = 1234;
    EXPECT_EQ(BlendOptionsCtrlHook(0), 1);
    // With no press time in the stamp, an argument of 0 is a finished tap, as the calls below
    // show, while 1 still opens nothing.
    state.ctrlTime = -1;
    EXPECT_EQ(BlendOptionsCtrlHook(1), 1);
    EXPECT_EQ(shown, 0);

    gBlendRemoteInts = 0;
    SYS_ScriptDialogAnswer(kIdCancel, look);
    EXPECT_EQ(BlendOptionsCtrlHook(0), 1);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(gBlendSmoothChain, 1) << "Cancel changes nothing";
    EXPECT_EQ(gBlendRemoteInts, 0);

    // No box is clicked before OK, so accepting the dialog leaves the smooth chain option at 1.
    SYS_ScriptDialogAnswer(kIdOk, look);
    EXPECT_EQ(ChamferOptionsCtrlHook(0), 1);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(gBlendSmoothChain, 1);
}
