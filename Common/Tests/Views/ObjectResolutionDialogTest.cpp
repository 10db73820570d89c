// The Object Resolution dialog: values shared by the entities show, differing ones show blank or
// indeterminate and come back unchanged unless the user sets them; kept-equal counts follow each other;
// the rows that no entity reported are hidden.
#include "Views/ObjectResolutionDialog.h"

#include "Platform/SysControls.h"
#include "UserIo/Buttons.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/ToolkitEvents.h"
#include "ViewTestSupport.h"

namespace {

// Runs an ObjectResolutionDialog without a user. Each test feeds entity values in through the Add
// methods, lets Open send the opening event and show the dialog, then plays typing and clicks as
// dispatched events. After Ok it reads the getters, whose bool argument tells whether the user
// changed that value.
class ObjectResolutionDialogTest : public ViewFixture {
protected:
    static void Open(ObjectResolutionDialog& dialog) {
        DialogEvent opening(kEventDialogOpening);
        dialog.DispatchEvent(kDialogId, opening);
        dialog.Show(true); // so that a control hidden at the opening reads as hidden
    }
    // The edit's changed flag is cleared and the marking of program text is off while the text
    // goes in, so that it counts as typed by the user; the marking is back on before the change
    // event reaches the dialog.
    static void Type(ObjectResolutionDialog& dialog, int32_t edit, const char16_t* text) {
        dialog.FindControl(edit)->ClearTextChangedFlag();
        dialog.FindControl(edit)->SetMarkProgramText(0);
        dialog.SetControlText(edit, text);
        dialog.FindControl(edit)->SetMarkProgramText(1);
        vekEventEdit changed(kEventTextChange, dialog.FindControl(edit));
        dialog.DispatchEvent(edit, changed);
    }
    // Only dispatches the event and leaves the control's state alone, so a test that needs a box
    // ticked sets the check itself first.
    static void Click(ObjectResolutionDialog& dialog, int32_t id, int16_t reason, int16_t group) {
        vekEvent click(reason, group, dialog.FindControl(id));
        dialog.DispatchEvent(id, click);
    }
    static void Ok(ObjectResolutionDialog& dialog) { Click(dialog, kIdOk, kEventButtonClick, kGroupButton); }
    static String TextOf(ObjectResolutionDialog& dialog, int32_t id) {
        String text;
        dialog.GetControlText(id, text);
        return text;
    }
    static bool Shown(ObjectResolutionDialog& dialog, int32_t id) {
        return dialog.FindControl(id)->IsVisible();
    }
    static CheckBox* Box(ObjectResolutionDialog& dialog, int32_t id) {
        return static_cast<CheckBox*>(dialog.FindControl(id));
    }
};

TEST_F(ObjectResolutionDialogTest, DifferingCountsShowBlankAndComeBackUnchanged) {
    ObjectResolutionDialog dialog;
    dialog.AddLevel(3);
    dialog.AddSurfaceValues(4, 6, true, false); // a solid
    dialog.AddLevel(3);
    // Against the solid, the first count differs (4 and 8) and the second agrees (6 and 6), so
    // field 113 is blank and 115 shows 6. The first flag differs too, which makes box 117
    // indeterminate.
    dialog.AddSurfaceValues(8, 6, false, false); // a surface
    Open(dialog);
    EXPECT_TRUE(TextOf(dialog, 113).IsEmpty());
    EXPECT_EQ(TextOf(dialog, 115), String(u"6"));
    EXPECT_TRUE(Box(dialog, 117)->IsIndeterminate());
    EXPECT_TRUE(Box(dialog, 118)->IsUnchecked());
    EXPECT_TRUE(static_cast<RadioButton*>(dialog.FindControl(104))->IsChecked()) << "level 3";
    Ok(dialog);
    // Starts as true so that the first check passes only if GetUCount writes false into it.
    bool changed = true;
    dialog.GetUCount(&changed);
    EXPECT_FALSE(changed);
    dialog.GetVCount(&changed);
    EXPECT_FALSE(changed);
    dialog.GetStyleFlag(&changed);
    EXPECT_FALSE(changed) << "an indeterminate box left alone";
    EXPECT_EQ(dialog.GetLevel(&changed), 3);
    EXPECT_FALSE(changed);
}

TEST_F(ObjectResolutionDialogTest, KeptEqualCountsFollowTheFieldTyped) {
    ObjectResolutionDialog dialog;
    dialog.AddLevel(2);
    dialog.AddSurfaceValues(4, 6, false, false);
    Open(dialog);
    Box(dialog, 116)->SetCheck(1);
    Click(dialog, 116, kEventCheckClick, kGroupCheckBox);
    Type(dialog, 113, u"12");
    // The second count was 6 and takes the 12 typed into the first field, so both getters must
    // report a change.
    EXPECT_EQ(TextOf(dialog, 115), String(u"12"));
    Ok(dialog);
    bool changed = false;
    EXPECT_EQ(dialog.GetUCount(&changed), 12);
    EXPECT_TRUE(changed);
    EXPECT_EQ(dialog.GetVCount(&changed), 12);
    EXPECT_TRUE(changed);
}

TEST_F(ObjectResolutionDialogTest, CurvesAloneHideTheSurfaceRowsAndShowTheCurveBox) {
    ObjectResolutionDialog dialog;
    dialog.AddLevel(1);
    dialog.AddCurveFlag(false);
    dialog.AddLevel(5);
    dialog.AddCurveFlag(true);
    Open(dialog);
    // No surface values were added, so every control of those rows must be hidden.
    for (int32_t id : {111, 113, 115, 116, 117, 118})
        EXPECT_FALSE(Shown(dialog, id)) << id;
    EXPECT_TRUE(Shown(dialog, 119));
    EXPECT_TRUE(Box(dialog, 119)->IsIndeterminate());
    for (int32_t id = 102; id <= 106; ++id)
        EXPECT_FALSE(static_cast<RadioButton*>(dialog.FindControl(id))->IsChecked())
            << "a mixed level, " << id;

    // A click on the indeterminate box makes it a plain box; the top level button is level 4.
    Click(dialog, 119, kEventCheckClick, kGroupCheckBox);
    // The level does not follow from the button's id by a fixed offset: 102 gives 4, while 104
    // stood for 3 in the first test.
    Click(dialog, 102, kEventRadioClick, kGroupRadio);
    Ok(dialog);
    bool changed = false;
    EXPECT_EQ(dialog.GetCurveFlag(&changed), 1);
    EXPECT_TRUE(changed);
    EXPECT_EQ(dialog.GetLevel(&changed), 4);
    EXPECT_TRUE(changed);
}

TEST_F(ObjectResolutionDialogTest, ALevelOutsideOneToFiveComesBackInside) {
    // Levels are clamped to 1 to 5: 7 reads as 5, 0 and -3 read as 1, and 3 stays. Each case needs
    // its own dialog, because added levels accumulate and differing ones would count as mixed.
    const struct { int given, read; } cases[] = {{7, 5}, {0, 1}, {-3, 1}, {3, 3}};
    for (const auto& c : cases) {
        ObjectResolutionDialog dialog;
        dialog.AddLevel(c.given);
        Open(dialog);
        Ok(dialog);
        EXPECT_EQ(dialog.GetLevel(nullptr), c.read) << c.given;
    }
}

} // namespace
