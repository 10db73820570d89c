// The Model To Sheet dialog: its remembered choices and how the scale edit and the scale list follow
// each other.
#include "Dialogs/ModelToSheetDialog.h"

#include "Drafting/LineStyleTable.h"
#include "Files/SystemFolders.h"
#include "Foundation/IniFile.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysControls.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysFrame.h"
#include "PrefsTestSupport.h"
#include "Shell/ModelToSheetSettings.h"
#include "UserIo/SysObject.h"
#include "UserIo/ToolkitEvents.h"

namespace {

// Most tests build the dialog over a local settings record, send it the opening event and then
// feed it control events by hand, so no modal loop runs. What the dialog keeps between runs is
// checked in the ini file at dialogsFile.
class ModelToSheetTest : public PrefsTest {
protected:
    void SetUp() override {
        PrefsTest::SetUp();
        // The window classes are set up before the frame window is created from them. A failing
        // ASSERT leaves SetUp at once, and GoogleTest then skips the test body but still runs
        // TearDown.
        ASSERT_TRUE(SYS_InitDialogClasses());
        ASSERT_TRUE(SYS_RegisterWindowClasses());
        ASSERT_TRUE(SYS_CreateFrameWindow());
        CreateLineStyleTable();
        // The number depends on the table just built, so it is looked up by name. It must be above
        // 0 because the tests read 0 as no style.
        thick = LineStyleNumberByName(u"Thick");
        ASSERT_GT(thick, 0);
        String path;
        ASSERT_NE(GetSystemFilePath(3, 1, &path), nullptr);
        dialogsFile = path;
    }
    // Scripted answers end first, so one left unused cannot reach the next test. The rest is
    // undone in the reverse order of SetUp.
    void TearDown() override {
        SYS_EndScriptedAnswers();
        DestroyLineStyleTable();
        SYS_DestroyFrameWindow();
        SYS_UnregisterWindowClasses();
        PrefsTest::TearDown();
    }
    static void Send(ModelToSheetDialog& dialog, int32_t id, int16_t reason) {
        vekEvent event(reason, 0, dialog.FindControl(id));
        dialog.DispatchEvent(id, event);
    }
    // Stands in for the opening of a real run. A test that reads or changes controls sends this
    // first.
    static void Open(ModelToSheetDialog& dialog) {
        DialogEvent opened(kEventDialogOpening);
        dialog.DispatchEvent(kDialogId, opened);
    }
    // The text has to be in the edit before the event goes out, because the event carries only the
    // reason and the control, not the new text.
    static void Type(ModelToSheetDialog& dialog, const char16_t* text) {
        DialogControl* edit = dialog.FindControl(203);
        edit->SetText(text);
        edit->ClearTextChangedFlag();
        Send(dialog, 203, kEventTextChange);
    }
    // Gives -1 when no entry is selected, the same value the index starts with.
    static int32_t SelectedScale(ModelToSheetDialog& dialog) {
        int32_t index = -1;
        dynamic_cast<ValueControl*>(dialog.FindControl(204))->NativeGetSelection(&index, nullptr);
        return index;
    }
    static bool OkEnabled(ModelToSheetDialog& dialog) {
        return SYS_IsWindowEnabled(dialog.FindControl(kIdOk)->Window());
    }

    int thick = 0;
    String dialogsFile;
};

// The record starts with values unlike the defaults, such as method 2 against 7 and scale 3
// against 1.0, so the results can only come from the dialog replacing them.
TEST_F(ModelToSheetTest, WithoutASectionTheChoicesAreTheDefaults) {
    ModelToSheetSettings settings;
    settings.method = 2;
    settings.scale = 3;
    settings.useDrawViews = settings.onePartPerSheet = settings.ignoreCurves = 0;
    ModelToSheetDialog dialog(&settings);
    Open(dialog);
    Send(dialog, kIdOk, kEventButtonClick);
    EXPECT_EQ(settings.method, 7);
    EXPECT_EQ(settings.scale, 1.0);
    EXPECT_EQ(settings.useDrawViews, 1);
    EXPECT_EQ(settings.onePartPerSheet, 1);
    EXPECT_EQ(settings.ignoreCurves, 1);
    EXPECT_EQ(settings.visibleStyle, thick);
    EXPECT_EQ(settings.tangentStyle, thick);
    EXPECT_EQ(settings.hiddenStyle, 0);
    String visible;
    // The key has to be spelled exactly as the dialog writes it, otherwise the empty default would
    // come back. The style is stored by its name, not its number.
    IniGetString(u"Model To Sheet", u"VisbileStyle", u"", &visible, dialogsFile.Text());
    EXPECT_EQ(Narrow(visible), "Thick");
}

TEST_F(ModelToSheetTest, TypedScalesSelectTheirListEntry) {
    ModelToSheetSettings settings;
    ModelToSheetDialog dialog(&settings);
    Open(dialog);
    const ScaleList& scales = dialog.Scales();
    EXPECT_DOUBLE_EQ(scales.EntryAt(SelectedScale(dialog))->value, 1.0);
    // 0.5 is one to two, so the list must move to an entry whose text begins with 1:2. The
    // comparison ignores whatever follows those three characters.
    Type(dialog, u"0.5");
    ASSERT_GE(SelectedScale(dialog), 0);
    EXPECT_EQ(std::u16string(scales.EntryAt(SelectedScale(dialog))->text).substr(0, 3), u"1:2");
    // A number without a list entry is still a usable scale: the list loses its selection, but OK
    // stays enabled.
    Type(dialog, u"0.3");
    EXPECT_EQ(SelectedScale(dialog), -1);
    EXPECT_TRUE(OkEnabled(dialog));
    // Text that is not a number gives scale 0.0, and that is what disables OK.
    Type(dialog, u"half");
    EXPECT_EQ(dialog.Scale(), 0.0);
    EXPECT_FALSE(OkEnabled(dialog));
}

TEST_F(ModelToSheetTest, TheClosingEntryGivesNoFixedScaleAndKeepsOkEnabled) {
    ModelToSheetSettings settings;
    ModelToSheetDialog dialog(&settings);
    Open(dialog);
    auto* list = dynamic_cast<ValueControl*>(dialog.FindControl(204));
    // The last entry has no number of its own. It is reported as -1.0, which differs from the 0.0
    // of unreadable text, so OK stays enabled although the edit is empty.
    list->NativeSelectIndex(dialog.Scales().GetCount() - 1);
    Send(dialog, 204, kEventListSelChange);
    EXPECT_EQ(dialog.Scale(), -1.0);
    String text;
    dialog.FindControl(203)->GetText(text);
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_TRUE(OkEnabled(dialog));
    Send(dialog, kIdOk, kEventButtonClick);
    EXPECT_EQ(settings.scale, -1.0);
}

TEST_F(ModelToSheetTest, AStyleNamedNoMoreReadsAsNoneAndItsKeyGoesAfterOk) {
    ASSERT_TRUE(IniPutString(u"Model To Sheet", u"OutlineStyle", u"Gone", dialogsFile.Text()));
    ModelToSheetSettings settings;
    // The record names an existing style, so the 0 expected after OK must come from the unknown
    // name in the file and not from an untouched field.
    settings.outlineStyle = thick;
    ModelToSheetDialog dialog(&settings);
    Open(dialog);
    Send(dialog, kIdOk, kEventButtonClick);
    EXPECT_EQ(settings.outlineStyle, 0);
    int16_t missing = 0;
    String text;
    IniGetString(u"Model To Sheet", u"OutlineStyle", u"", &text, dialogsFile.Text(), &missing);
    // The missing flag tells an absent key from one stored with empty text, as both would return
    // an empty string here.
    EXPECT_EQ(missing, 1);
}

TEST_F(ModelToSheetTest, CancelLeavesTheRecordAndTheFile) {
    ModelToSheetSettings settings;
    settings.scale = 2;
    // The answer must be queued before RunModal, which would otherwise wait for a user.
    SYS_ScriptDialogAnswer(kIdCancel);
    ModelToSheetDialog dialog(&settings);
    EXPECT_EQ(dialog.RunModal(), 0);
    EXPECT_EQ(settings.scale, 2.0);
    int16_t missing = 0;
    String text;
    IniGetString(u"Model To Sheet", u"Method", u"", &text, dialogsFile.Text(), &missing);
    EXPECT_EQ(missing, 1);
}

} // namespace
