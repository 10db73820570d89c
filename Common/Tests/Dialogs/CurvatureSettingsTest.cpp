// The Curvature Settings dialog: which sample counts and scales enable OK and Apply, and when the comb
// values of the program change.
#include "Dialogs/CurvatureSettingsDialog.h"

#include "Model/AppState.h"
#include "Platform/SysControls.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysFrame.h"
#include "PrefsTestSupport.h"
#include "UserIo/ToolkitEvents.h"

#include <memory>
#include <string>

namespace {

// Drives the dialog with typed text and dispatched events, then looks at its buttons and at the
// comb values in an AppState of the fixture's own. SetUp() points gAppState at that state before
// it builds the dialog, so an Apply lands there and not in the program's state. The opening event
// is dispatched last, and the tests type and click after it.
class CurvatureSettingsTest : public PrefsTest {
protected:
    void SetUp() override {
        PrefsTest::SetUp();
        ASSERT_TRUE(SYS_InitDialogClasses());
        ASSERT_TRUE(SYS_RegisterWindowClasses());
        savedState = gAppState;
        gAppState = &state;
        dialog = std::make_unique<CurvatureSettingsDialog>(0, kDialogNoOwner);
        DialogEvent open(kEventDialogOpening);
        dialog->DispatchEvent(kDialogId, open);
    }
    void TearDown() override {
        // The dialog goes first, while gAppState still points at the fixture's state and the
        // window classes are still registered.
        dialog.reset();
        gAppState = savedState;
        SYS_UnregisterWindowClasses();
        PrefsTest::TearDown();
    }
    // The text as the user's typing leaves it, with its change event.
    void Type(int32_t id, const char16_t* text) {
        DialogControl* edit = dialog->FindControl(id);
        // A failed ASSERT leaves Type() alone; the calling test runs on.
        ASSERT_NE(edit, nullptr);
        // The mark is off just around SetText(), so that this change passes for typing, and on
        // again for later changes made by the program.
        edit->SetMarkProgramText(0);
        edit->SetText(text);
        edit->SetMarkProgramText(1);
    }
    bool Enabled(int32_t id) const { return SYS_IsWindowEnabled(dialog->FindControl(id)->Window()); }
    void Click(int32_t id) {
        ButtonEvent click(kEventButtonClick, dialog->FindControl(id));
        dialog->DispatchEvent(id, click);
    }

    AppState state;
    AppState* savedState = nullptr;
    std::unique_ptr<CurvatureSettingsDialog> dialog;
};

TEST_F(CurvatureSettingsTest, OnlyValuesWithinTheBoundsEnableOkAndApply) {
    struct Case {
        const char16_t* samples;
        const char16_t* scale;
        bool valid;
    };
    // The rows sit on and just outside the bounds: 10 to 4000 samples and a scale from 0.0001 to
    // 1000000, ends included. A count is judged by its magnitude, so -100 passes; text that is no
    // number and a blank field fail.
    const Case cases[] = {
        {u"9", u"1", false},        {u"4001", u"1", false},      {u"40", u"0.00009", false},
        {u"40", u"1000001", false}, {u"x", u"1", false},         {u"40", u"", false},
        {u"10", u"0.0001", true},   {u"4000", u"1000000", true}, {u"-100", u"2", true},
    };
    // One dialog serves all rows, so the valid rows at the end also show that the buttons come
    // back after invalid input.
    for (const Case& c : cases) {
        Type(102, c.samples);
        Type(104, c.scale);
        // Copying the characters one by one into a narrow string works because the rows hold plain
        // ASCII.
        const std::u16string shown = std::u16string(c.samples) + u" / " + c.scale;
        EXPECT_EQ(Enabled(kIdOk), c.valid) << std::string(shown.begin(), shown.end());
        EXPECT_EQ(Enabled(kIdApply), c.valid) << std::string(shown.begin(), shown.end());
    }
}

TEST_F(CurvatureSettingsTest, ApplyTakesTheValuesAndClosingWithoutItChangesNothing) {
    Type(102, u"-100");
    Type(104, u"2.5");
    DialogEvent close(kEventCloseRequest);
    // The close request leaves the dialog object and its typed text in place, which the Apply
    // click below relies on.
    dialog->DispatchEvent(kDialogId, close);
    // The sample count is compared with that of a fresh AppState, so the test holds whatever the
    // default is.
    EXPECT_DOUBLE_EQ(state.combSamples, AppState().combSamples) << "typing alone applies nothing";
    EXPECT_DOUBLE_EQ(state.combScale, 1.0);
    Click(kIdApply);
    EXPECT_DOUBLE_EQ(state.combSamples, 100.0) << "a negative count is taken by its magnitude";
    EXPECT_DOUBLE_EQ(state.combScale, 2.5);
}

} // namespace
