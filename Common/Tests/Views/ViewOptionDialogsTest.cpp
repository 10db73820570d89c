// The trackball's View Rotation Options and the Define Work Plane dialog: what each shows and hands back,
// the drawing's centre as the origin, and the axes that OK refuses.
#include "Views/DefineWorkPlaneDialog.h"
#include "Views/ViewRotationOptionsDialog.h"

#include "Curves/LineEntity.h"
#include "Model/EntityList.h"
#include "Platform/ScriptedAnswers.h"
#include "Shell/CommandState.h"
#include "UserIo/Buttons.h"
#include "UserIo/ToolkitEvents.h"
#include "ViewTestSupport.h"
#include "Views/NamedViews.h"

namespace {

// Drives the dialogs without a user: the helpers send the events a user would cause, and the tests
// then read the controls and the dialog's results.
class ViewOptionDialogsTest : public ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        // The dialogs get no drawing as an argument, so the centre comes from this global, which
        // points at the fixture's own list.
        gDrawing = &drawing;
    }
    void TearDown() override {
        SYS_EndScriptedAnswers();
        gCommandState = 0;
        // The global is reset before the list is emptied, so it does not refer to a drawing that
        // is being taken down.
        gDrawing = nullptr;
        drawing.Clear(true);
        ViewFixture::TearDown();
    }
    // The opening event is dispatched by hand before the dialog is shown. Tests call this before
    // they read or type into a control, since the fields are expected to hold their starting
    // values by then.
    static void Open(DialogBase& dialog) {
        DialogEvent opening(kEventDialogOpening);
        dialog.DispatchEvent(kDialogId, opening);
        dialog.Show(true);
    }
    // The event carries the control itself as well as its id, and goes straight to the dialog's
    // dispatcher, so the result can be checked as soon as this returns.
    static void Click(DialogBase& dialog, int32_t id, int16_t reason, int16_t group) {
        vekEvent click(reason, group, dialog.FindControl(id));
        dialog.DispatchEvent(id, click);
    }
    static void Ok(DialogBase& dialog) { Click(dialog, kIdOk, kEventButtonClick, kGroupButton); }
    static void Check(DialogBase& dialog, int32_t id) {
        // The button is checked before the event goes out, so a handler that looks at the button
        // sees its new state.
        static_cast<RadioButton*>(dialog.FindControl(id))->SetCheck(true);
        Click(dialog, id, kEventRadioClick, kGroupButton);
    }
    static String TextOf(DialogBase& dialog, int32_t id) {
        String text;
        dialog.GetControlText(id, text);
        return text;
    }
    static double Number(DialogBase& dialog, int32_t id) {
        // An impossible starting value makes a read that stores nothing fail the comparison
        // instead of passing by chance.
        double value = -1e9;
        dialog.GetControlDouble(id, &value);
        return value;
    }
    // Three typed numbers from the first field on, every other control.
    static void TypeRow(DialogBase& dialog, int32_t first, const char16_t* x, const char16_t* y,
                        const char16_t* z) {
        // With first = 109 the row is 109, 111 and 113 for x, y and z.
        dialog.SetControlText(first, x);
        dialog.SetControlText(first + 2, y);
        dialog.SetControlText(first + 4, z);
    }
    EntityList drawing;
};

TEST_F(ViewOptionDialogsTest, DragModeLeavesTheRotationTypeAndTheStepAsTheyWere) {
    const Vec3 origin{1, 2, 3};
    // The fifth argument selects the mode: 1 here for dragging, 2 in the zone tests. The type 2
    // and the step 7.5 are the values that must survive OK.
    ViewRotationOptionsDialog dialog(2, 1, &origin, 7.5, 1, 1);
    Open(dialog);
    EXPECT_TRUE(TextOf(dialog, 105).IsEmpty()) << "the step is not shown";
    EXPECT_FALSE(dialog.FindControl(105)->IsVisible());
    EXPECT_TRUE(static_cast<RadioButton*>(dialog.FindControl(102))->IsChecked());
    // Text put into the hidden step field must not reach StepAngle.
    dialog.SetControlText(105, u"30");
    Ok(dialog);
    EXPECT_EQ(dialog.RotationType(), 2) << "unchanged although the model button is checked";
    EXPECT_DOUBLE_EQ(dialog.StepAngle(), 7.5);
    EXPECT_EQ(dialog.OriginMode(), 1);
    EXPECT_DOUBLE_EQ(dialog.Origin().z, 3.0);
}

TEST_F(ViewOptionDialogsTest, ZoneModeShowsAndReadsTheTypeTheStepAndATypedOrigin) {
    const Vec3 origin{0, 0, 0};
    ViewRotationOptionsDialog dialog(2, 1, &origin, 5.0, 2, 1);
    Open(dialog);
    EXPECT_EQ(Number(dialog, 105), 5.0);
    EXPECT_TRUE(TextOf(dialog, 108) == Text(2546)) << "the fixed point's labels";
    // Button 102 stands for rotation type 1, and the dialog was opened with type 2, so the result
    // shows that the change was read.
    Check(dialog, 102);
    dialog.SetControlText(105, u"12.5");
    TypeRow(dialog, 109, u"4", u"-2", u"0.5");
    Ok(dialog);
    EXPECT_EQ(dialog.RotationType(), 1);
    EXPECT_DOUBLE_EQ(dialog.StepAngle(), 12.5);
    EXPECT_DOUBLE_EQ(dialog.Origin().x, 4.0);
    EXPECT_DOUBLE_EQ(dialog.Origin().y, -2.0);
    EXPECT_DOUBLE_EQ(dialog.Origin().z, 0.5);
}

TEST_F(ViewOptionDialogsTest, TheCentreModeShowsAndReturnsTheDrawingsCentre) {
    gCurrentView =
        CreateView(Vec3{0, 0, 100}, Vec3{0, 0, 0}, Vec3{0, 1, 0}, kViewSubtypeSaved, String(u"Top"));
    // Together the two lines span 0 to 10 in x, 0 to 8 in y and 0 to 6 in z, which puts the centre
    // at (5, 4, 3).
    const Vec3 ends[2][2] = {{{0, 0, 0}, {4, 2, 0}}, {{10, 8, 6}, {6, 6, 6}}};
    for (const auto& pair : ends) {
        auto* line = new LineEntity;
        line->SetPoints(pair, 2);
        line->Regenerate();
        drawing.AddEntity(line);
    }
    const Vec3 origin{1, 1, 1};
    // Mode 2 opens with the centre already chosen. Mode 1 opens on the fixed point and is switched
    // by button 107. Both ways must show and return the same centre, not the (1, 1, 1) handed in.
    for (const int16_t mode : {int16_t{2}, int16_t{1}}) {
        ViewRotationOptionsDialog dialog(2, mode, &origin, 5.0, 2, 1);
        Open(dialog);
        if (mode == 1)
            Check(dialog, 107); // switched over by the user
        EXPECT_EQ(Number(dialog, 109), 5.0);
        EXPECT_EQ(Number(dialog, 111), 4.0);
        EXPECT_EQ(Number(dialog, 113), 3.0);
        EXPECT_TRUE(TextOf(dialog, 108) == Text(134));
        Ok(dialog);
        EXPECT_EQ(dialog.OriginMode(), 2);
        EXPECT_DOUBLE_EQ(dialog.Origin().x, 5.0);
        EXPECT_DOUBLE_EQ(dialog.Origin().y, 4.0);
        EXPECT_DOUBLE_EQ(dialog.Origin().z, 3.0);
    }
}

TEST_F(ViewOptionDialogsTest, WorkPlaneAxesComeBackAsUnitVectorsWithTheName) {
    DefineWorkPlaneDialog dialog(kPlaneDialogNamed);
    dialog.SetName(String(u"Base"));
    dialog.origin = Vec3{1, 2, 3};
    Open(dialog);
    EXPECT_TRUE(TextOf(dialog, 102) == String(u"Base"));
    // Control 106 is the y field of the origin. The first axis starts at 110 and the second at
    // 116, each row again using every other id.
    EXPECT_EQ(Number(dialog, 106), 2.0);
    EXPECT_EQ(Number(dialog, 110), 1.0) << "the first axis starts as X";
    dialog.SetControlText(102, u"Top plate");
    // Neither typed axis has length 1: (0, 0, 5) must come back as (0, 0, 1), and (3, 0, 0) as (1,
    // 0, 0). They are perpendicular, so OK accepts them.
    TypeRow(dialog, 110, u"0", u"0", u"5");
    TypeRow(dialog, 116, u"3", u"0", u"0");
    Ok(dialog);
    ASSERT_TRUE(dialog.IsEnded());
    EXPECT_TRUE(dialog.GetName() == String(u"Top plate"));
    EXPECT_DOUBLE_EQ(dialog.firstAxis.z, 1.0);
    EXPECT_DOUBLE_EQ(dialog.secondAxis.x, 1.0);
    EXPECT_DOUBLE_EQ(dialog.origin.z, 3.0);
}

TEST_F(ViewOptionDialogsTest, AZeroOrAParallelAxisIsRefusedAndTheDialogStaysOpen) {
    // The first axis stays at its starting X. A zero vector has no direction, and (-2, 0, 0) lies
    // on the same line as X although it points the other way, so neither spans a plane with it.
    // Each case has its own message.
    const struct {
        const char16_t* second[3];
        uint32_t message;
    } cases[] = {{{u"0", u"0", u"0"}, 5918}, {{u"-2", u"0", u"0"}, 5919}};
    for (const auto& c : cases) {
        DefineWorkPlaneDialog dialog(0);
        Open(dialog);
        TypeRow(dialog, 116, c.second[0], c.second[1], c.second[2]);
        // The answer must be queued before OK is clicked, because the message box comes up while
        // that click is being handled.
        SYS_ScriptBoxAnswer(SysButtonOk);
        Ok(dialog);
        EXPECT_FALSE(dialog.IsEnded());
        EXPECT_TRUE(SYS_LastScriptedBox().text == Text(c.message));
        EXPECT_DOUBLE_EQ(dialog.secondAxis.y, 1.0) << "the axis handed in is kept";
    }
}

} // namespace
