// The Draw View Properties dialog: what OK reads back into the fields its creator filled.
#include "Dialogs/DrawViewPropertiesDialog.h"

#include "Dialogs/PreferencesManager.h"
#include "Dialogs/UnitsPrefs.h"
#include "Drafting/LineStyleTable.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysControls.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysFrame.h"
#include "Platform/SysSound.h"
#include "PrefsTestSupport.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/ToolkitEvents.h"

namespace {

// Each case builds a dialog, fills its public fields as a creator would, opens it by event, puts
// text into the controls and clicks OK, then checks the same fields. No modal loop runs: Open and
// ClickOk hand events straight to DispatchEvent, so a dialog can be inspected between steps. SetUp
// registers the window classes before it creates the frame window, and TearDown takes them down in
// the reverse order.
class DrawViewPropertiesTest : public PrefsTest {
protected:
    void SetUp() override {
        PrefsTest::SetUp();
        ASSERT_TRUE(SYS_InitDialogClasses());
        ASSERT_TRUE(SYS_RegisterWindowClasses());
        ASSERT_TRUE(SYS_CreateFrameWindow());
        CreateLineStyleTable();
    }
    void TearDown() override {
        DeletePreferencesManager();
        SYS_EndScriptedAnswers();
        DestroyLineStyleTable();
        SYS_DestroyFrameWindow();
        SYS_UnregisterWindowClasses();
        PrefsTest::TearDown();
    }
    static void Open(DrawViewPropertiesDialog& dialog) {
        DialogEvent opened(kEventDialogOpening);
        dialog.DispatchEvent(kDialogId, opened);
    }
    static void ClickOk(DrawViewPropertiesDialog& dialog) {
        vekEvent ok(kEventButtonClick, 0, dialog.FindControl(kIdOk));
        dialog.DispatchEvent(kIdOk, ok);
    }
    static void Put(DrawViewPropertiesDialog& dialog, int32_t id, const char16_t* text) {
        dialog.FindControl(id)->SetText(text);
    }
    static std::string Shown(DrawViewPropertiesDialog& dialog, int32_t id) {
        String text;
        dialog.FindControl(id)->GetText(text);
        return Narrow(text);
    }
    // Switches 6 and 7 get opposite values, so a kept value can be told from one read back or from
    // the two being exchanged.
    static void Fill(DrawViewPropertiesDialog& dialog) {
        dialog.SetName(u"Front");
        dialog.scale = 0.5;
        dialog.frameX1 = 1;
        dialog.frameX2 = 2;
        dialog.frameY1 = 3;
        dialog.frameY2 = 4;
        dialog.switches[6] = 1;
        dialog.switches[7] = 0;
    }
};

// OK reads switch 0 first and then stops at the empty name. The typed scale of 2 is therefore
// dropped and 0.5 stays, but the switch has already changed: a refused OK is not without effect.
TEST_F(DrawViewPropertiesTest, OkWithAnEmptyNameBeepsAndKeepsTheFields) {
    DrawViewPropertiesDialog dialog;
    Fill(dialog);
    Open(dialog);
    Put(dialog, 102, u"");
    Put(dialog, 106, u"2");
    static_cast<CheckBox*>(dialog.FindControl(116))->SetCheck(1);
    const int beeps = SYS_BeepCount();
    ClickOk(dialog);
    EXPECT_EQ(SYS_BeepCount(), beeps + 1);
    EXPECT_EQ(Narrow(dialog.name), "Front");
    EXPECT_EQ(dialog.scale, 0.5);
    EXPECT_EQ(dialog.switches[0], 1); // read before the name
}

TEST_F(DrawViewPropertiesTest, FrameEditsThatAreNoNumberKeepTheCreatorsValues) {
    DrawViewPropertiesDialog dialog;
    Fill(dialog);
    Open(dialog);
    Put(dialog, 102, u"Side");
    // Each frame edit is judged alone: "abc" and the empty text leave 1 and 3 in place, while the
    // 5 between them is taken.
    Put(dialog, 109, u"abc");
    Put(dialog, 111, u"5");
    Put(dialog, 113, u"");
    ClickOk(dialog);
    EXPECT_EQ(Narrow(dialog.name), "Side");
    EXPECT_EQ(dialog.frameX1, 1.0);
    EXPECT_EQ(dialog.frameX2, 5.0);
    EXPECT_EQ(dialog.frameY1, 3.0);
    EXPECT_EQ(dialog.frameY2, 4.0);
}

TEST_F(DrawViewPropertiesTest, HiddenSwitchesSevenAndEightKeepTheirValues) {
    for (int16_t shown : {0, 1}) {
        DrawViewPropertiesDialog dialog;
        Fill(dialog);
        dialog.showSwitches7And8 = shown;
        Open(dialog);
        // The boxes are set to the opposite of what Fill gave, even when they are hidden. With 0
        // the fields keep 1 and 0; with 1 they become 0 and 1.
        static_cast<CheckBox*>(dialog.FindControl(119))->SetCheck(0);
        static_cast<CheckBox*>(dialog.FindControl(120))->SetCheck(1);
        ClickOk(dialog);
        EXPECT_EQ(dialog.switches[6], shown ? 0 : 1) << shown;
        EXPECT_EQ(dialog.switches[7], shown ? 1 : 0) << shown;
    }
}

TEST_F(DrawViewPropertiesTest, FrameValuesShowInMillimetresInAMetricDrawing) {
    ASSERT_EQ(CreatePreferencesManager(), 1);
    // The unit has to be set before Open, which writes the edits: frameX1 of 1 inch then shows as
    // 25.4. The scale is a plain ratio and stays 0.5.
    gPrefsManager->unitsGroup->unit = 4;
    DrawViewPropertiesDialog dialog;
    Fill(dialog);
    Open(dialog);
    EXPECT_EQ(Shown(dialog, 109), "25.4");
    EXPECT_EQ(Shown(dialog, 106), "0.5");
    Put(dialog, 111, u"127");
    ClickOk(dialog);
    // 127 / 25.4 is 5, but the conversion may round, hence the tolerance.
    EXPECT_NEAR(dialog.frameX2, 5.0, 1e-12);
    EXPECT_EQ(dialog.scale, 0.5);
}

} // namespace
