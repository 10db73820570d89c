// The Feature Control dialog and its Datum Reference and Unit Basis dialogs as real dialogs: how they
// open, refusals on OK, Cancel and the close box, the dimension made from the dialog (saved, read back
// and undone), the one-time warning about a missing symbol font, datum letters, and lengths shown in the
// drawing's unit.
#include "../../Foundation/StringTestSupport.h"
#include "Dialogs/PreferencesManager.h"
#include "Dialogs/UnitsPrefs.h"
#include "Drafting/DatumReferenceDialog.h"
#include "Drafting/DimensionStyle.h"
#include "Drafting/FeatureControlDialog.h"
#include "Drafting/GdtDimension.h"
#include "Drafting/GdtFramePanes.h"
#include "Drafting/UnitBasisDialog.h"
#include "Files/FileTypes.h"
#include "Files/FileValues.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Model/AppState.h"
#include "Model/EntityList.h"
#include "Platform/QtControls.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysControls.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysFolders.h"
#include "Platform/SysFonts.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/DialogBase.h"
#include "UserIo/TabControl.h"
#include "UserIo/ToolkitEvents.h"
#include "UserIo/UndoList.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <cstdio>
#include <string>

namespace {

// Drives three dialogs through DispatchEvent and compares their controls with the records they
// edit. FeatureControlDialog works on its own copy of a GdtFrame, follows choices as they are
// made, reads the remaining edits on OK, and then gives the result out through StoreFrame or
// CreateDimension. The datum and unit basis dialogs write to the caller's record on OK and leave
// it alone before that. Lengths are stored in inches and shown in the unit of gPrefsManager. A
// dialog has to be opened before its controls are compared, and the helpers change a control
// before sending the event about it.
constexpr int32_t kOk = 97;
constexpr int32_t kCancel = 99;

void OpenDispatched(DialogBase& dialog) {
    DialogEvent opening(kEventDialogOpening);
    dialog.DispatchEvent(kDialogId, opening);
}

void ClickDispatched(DialogBase& dialog, int32_t id) {
    vekEvent click(kEventButtonClick, kGroupButton);
    dialog.DispatchEvent(id, click);
}

// A radio chosen as the user would: it becomes checked, then the dialog hears of the click.
void Choose(DialogBase& dialog, int32_t id) {
    // The cast is unchecked, so the id must be that of a radio button.
    static_cast<RadioButton*>(dialog.FindControl(id))->SetCheck(true);
    vekEvent click(kEventRadioClick, kGroupRadio);
    dialog.DispatchEvent(id, click);
}

// Typed by the user: the text is no longer marked as the program's when the change is heard.
void Type(DialogBase& dialog, int32_t id, const char16_t* text) {
    dialog.SetControlText(id, text);
    dialog.FindControl(id)->ClearTextChangedFlag();
    vekEvent change(kEventTextChange, kGroupEdit);
    dialog.DispatchEvent(id, change);
}

bool Enabled(DialogBase& dialog, int32_t id) {
    return SYS_IsWindowEnabled(dialog.FindControl(id)->Window());
}

bool Checked(DialogBase& dialog, int32_t id) {
    DialogControl* control = dialog.FindControl(id);
    // The two kinds have separate classes with their own IsChecked. Whatever is not a radio is
    // taken as a check box, so no other kind may be asked for.
    if (control->Kind() == kKindRadio)
        return static_cast<RadioButton*>(control)->IsChecked();
    return static_cast<CheckBox*>(control)->IsChecked();
}

int32_t ShownPage(DialogBase& dialog) {
    auto* tabs = static_cast<TabControl*>(dialog.FindControl(101));
    // With no current page the result is -1, which matches neither of the page numbers 100 and
    // 200.
    return tabs->Panes().CurrentPane() ? tabs->Panes().CurrentPane()->Id() : -1;
}

// Reads a symbol box by its code; -1 means that no symbol is chosen.
int16_t Code(DialogBase& dialog, int32_t id) {
    return static_cast<GdtSymbolCombo*>(dialog.FindControl(id))->GetCode();
}

// Both rows are in use and hold different values, so a field that is dropped, or read from the
// wrong row, shows up. Row 0 has the unit basis, the projected zone and a datum with two letters;
// row 1 has a zone modifier instead. Tests change single fields of it to reach their own case.
GdtFrame SampleFrame() {
    GdtFrame frame;
    frame.showAllAround = 1;
    frame.toleranceType = 2;
    frame.featureCount = 4;
    frame.featureSymbol = 1;
    frame.nominalValue = 1.5;
    frame.upperValue = 0.01;
    frame.lowerValue = 0.02;
    frame.valueSuffix = 2;
    frame.isReference = 1;
    frame.frameKind = 2;
    frame.rows[0].characteristic = 8;
    frame.rows[0].diameterZone = 1;
    frame.rows[0].tolerance = 0.005;
    frame.rows[0].unitBasis = GdtUnitBasis{1, 1, 0};
    frame.rows[0].materialModifier = 1;
    frame.rows[0].projectedZone = 1;
    frame.rows[0].projectedHeight = 0.25;
    frame.rows[0].datums[0].kind = 2;
    frame.rows[0].datums[0].letter = u"A";
    frame.rows[0].datums[0].secondLetter = u"B";
    frame.rows[1].characteristic = 1;
    frame.rows[1].tolerance = 0.002;
    frame.rows[1].zoneModifier = 3;
    return frame;
}

// Compares field by field, since the letters are String objects and the numbers may have passed
// through text or a change of unit; hence the 1e-9. The checks do not stop at the first
// difference. A failure in a datum prints row and position together, so 02 means row 0, third
// datum. A field added to GdtFrame has to be added here as well.
void ExpectSameFrame(const GdtFrame& a, const GdtFrame& b) {
    EXPECT_EQ(a.showLeader, b.showLeader);
    EXPECT_EQ(a.frameOnly, b.frameOnly);
    EXPECT_EQ(a.toleranceType, b.toleranceType);
    EXPECT_EQ(a.featureCount, b.featureCount);
    EXPECT_EQ(a.featureSymbol, b.featureSymbol);
    EXPECT_NEAR(a.nominalValue, b.nominalValue, 1e-9);
    EXPECT_NEAR(a.upperValue, b.upperValue, 1e-9);
    EXPECT_NEAR(a.lowerValue, b.lowerValue, 1e-9);
    EXPECT_EQ(a.valueSuffix, b.valueSuffix);
    EXPECT_EQ(a.valueModifier, b.valueModifier);
    EXPECT_EQ(a.isReference, b.isReference);
    EXPECT_EQ(a.frameKind, b.frameKind);
    EXPECT_EQ(a.showAllAround, b.showAllAround);
    for (int r = 0; r < 2; ++r) {
        const GdtCompartment &x = a.rows[r], &y = b.rows[r];
        EXPECT_EQ(x.characteristic, y.characteristic) << r;
        EXPECT_EQ(x.diameterZone, y.diameterZone) << r;
        EXPECT_NEAR(x.tolerance, y.tolerance, 1e-9) << r;
        EXPECT_EQ(x.unitBasis.kind, y.unitBasis.kind) << r;
        EXPECT_NEAR(x.unitBasis.length, y.unitBasis.length, 1e-9) << r;
        EXPECT_NEAR(x.unitBasis.width, y.unitBasis.width, 1e-9) << r;
        EXPECT_EQ(x.materialModifier, y.materialModifier) << r;
        EXPECT_EQ(x.zoneModifier, y.zoneModifier) << r;
        EXPECT_EQ(x.projectedZone, y.projectedZone) << r;
        EXPECT_NEAR(x.projectedHeight, y.projectedHeight, 1e-9) << r;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(x.datums[i].kind, y.datums[i].kind) << r << i;
            EXPECT_EQ(Utf16(x.datums[i].letter), Utf16(y.datums[i].letter)) << r << i;
            EXPECT_EQ(Utf16(x.datums[i].secondLetter), Utf16(y.datums[i].secondLetter)) << r << i;
            EXPECT_EQ(x.datums[i].modifier, y.datums[i].modifier) << r << i;
            EXPECT_EQ(x.datums[i].secondModifier, y.datums[i].secondModifier) << r << i;
        }
    }
}

class GdtDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        String strings;
        strings.FromUtf8(MORVELTA_RESOURCES "/Strings");
        gStringTable = new StringTable(u"Strings_English", strings);
        ASSERT_TRUE(gStringTable->IsLoaded());
        gAppState = &state;
        // The fixture's preferences stand in for whatever was there before, which TearDown puts
        // back.
        savedPrefs = gPrefsManager;
        gPrefsManager = &prefs;
        // In inches the edits show stored values unconverted. Tests of the conversion choose
        // millimetres after this.
        prefs.unitsGroup->unit = kUnitInch;
        ASSERT_TRUE(SYS_InitDialogClasses());
        SYS_OverrideBaseFolder(0, u"" MORVELTA_RESOURCES "/");
        ResetGdtSymbols(u"" MORVELTA_RESOURCES "/Environ/gdt.ini");
        // Whether the symbol font is installed here is the machine's: only the warning's own test asks.
        FeatureControlDialog::SetFontWarningPending(false);
    }
    void TearDown() override {
        SYS_EndScriptedAnswers();
        ResetGdtSymbols();
        SYS_OverrideBaseFolder(0, nullptr);
        // Restored while prefs still exists, since the member goes away with the fixture and the
        // global would point at nothing.
        gPrefsManager = savedPrefs;
        gAppState = nullptr;
        delete gStringTable;
        gStringTable = nullptr;
    }

    AppState state;
    PreferencesManager prefs;
    PreferencesManager* savedPrefs = nullptr;
};

TEST_F(GdtDialogsTest, FeatureControlOpensWithTheNewFrame) {
    // With no source frame the dialog starts from a new one, whose initial choices are checked
    // below.
    FeatureControlDialog dialog(nullptr, 0, 1);
    char16_t title[64] = {};
    SYS_GetWindowText(dialog.Window(), title, 64);
    EXPECT_EQ(std::u16string(title), Utf16(NumberedText(3695)));
    OpenDispatched(dialog);
    EXPECT_EQ(ShownPage(dialog), 100);
    EXPECT_TRUE(Checked(dialog, 102)) << "leader";
    EXPECT_FALSE(Checked(dialog, 103)) << "all around";
    EXPECT_TRUE(Checked(dialog, 107)) << "UpperLower";
    for (int32_t other : {105, 108, 109, 110})
        EXPECT_FALSE(Checked(dialog, other)) << other;
    EXPECT_TRUE(Checked(dialog, 305)) << "one row";
    for (int32_t combo : {311, 312, 313, 319, 321, 323})
        EXPECT_EQ(Code(dialog, combo), -1) << combo;
    EXPECT_FALSE(Enabled(dialog, 116)) << "no count: the X is disabled";
    // The count is taken over as it is typed, without OK, which is why the working frame already
    // holds 3 below.
    Type(dialog, 115, u"3");
    EXPECT_TRUE(Enabled(dialog, 116));
    EXPECT_EQ(dialog.WorkingFrame().featureCount, 3);
}

TEST_F(GdtDialogsTest, AnUnreadableNominalKeepsTheDialogOpenOnItsPage) {
    FeatureControlDialog dialog(nullptr, 0, 1);
    OpenDispatched(dialog);
    // The other page is brought forward first, so that a return to page 100 can come from the
    // refusal alone.
    static_cast<TabControl*>(dialog.FindControl(101))->SelectPage(200);
    ASSERT_EQ(ShownPage(dialog), 200);
    // No change event follows: the text is first met when OK reads the edits.
    dialog.SetControlText(118, u"abc");
    ClickDispatched(dialog, kOk);
    EXPECT_FALSE(dialog.IsEnded());
    EXPECT_EQ(ShownPage(dialog), 100) << "the tolerance page comes forward";
    EXPECT_EQ(dialog.CreateDimension(nullptr), nullptr) << "nothing is made while a value is refused";
}

TEST_F(GdtDialogsTest, WithOneRowTheSecondRowIsNeitherReadNorChanged) {
    GdtFrame source = SampleFrame();
    // Kind 1 has one row, while rows[1] still holds the sample's values.
    source.frameKind = 1;
    FeatureControlDialog dialog(&source, 0, 1);
    OpenDispatched(dialog);
    // This is the second row's tolerance. If OK read it, the text would be refused and the dialog
    // would stay open.
    dialog.SetControlText(316, u"not a number");
    ClickDispatched(dialog, kOk);
    EXPECT_TRUE(dialog.IsEnded());
    EXPECT_NEAR(dialog.WorkingFrame().rows[1].tolerance, 0.002, 1e-12);
}

TEST_F(GdtDialogsTest, CancelAndTheCloseBoxLeaveTheSourceAsItWas) {
    const GdtFrame original = SampleFrame();
    for (bool viaClose : {false, true}) {
        // A new copy for each way of leaving, so the second pass does not depend on the first.
        GdtFrame source = original;
        FeatureControlDialog dialog(&source, 0, 1);
        OpenDispatched(dialog);
        // Opening alone must not alter the frame: filling the controls may not write rounded or
        // default values back.
        ExpectSameFrame(dialog.WorkingFrame(), original);
        // One change that the dialog takes at once and one that waits in its edit, so both kinds
        // have to be discarded.
        Choose(dialog, 109);
        dialog.SetControlText(119, u"7");
        if (viaClose) {
            DialogEvent close(kEventCloseRequest);
            dialog.DispatchEvent(kDialogId, close);
        } else {
            ClickDispatched(dialog, kCancel);
        }
        EXPECT_TRUE(dialog.IsEnded());
        ExpectSameFrame(source, original);
    }
}

TEST_F(GdtDialogsTest, LimitFormsKeepTheNominalTheyDoNotShow) {
    GdtFrame source = SampleFrame();
    FeatureControlDialog dialog(&source, 0, 1);
    OpenDispatched(dialog);
    // This form shows upper and lower limits and no nominal, so OK must leave the nominal at 1.5
    // rather than clear it or read the disabled edit.
    Choose(dialog, 110);
    ClickDispatched(dialog, kOk);
    ASSERT_TRUE(dialog.IsEnded());
    GdtFrame stored;
    // Copies the accepted frame into the caller's; the source given to the constructor is a
    // different object.
    ASSERT_TRUE(dialog.StoreFrame(&stored));
    EXPECT_EQ(stored.toleranceType, 5);
    EXPECT_NEAR(stored.nominalValue, 1.5, 1e-12);
}

TEST_F(GdtDialogsTest, TheDimensionMadeSavesReopensAndUndoes) {
    GdtFrame source = SampleFrame();
    FeatureControlDialog dialog(&source, 0, 1);
    OpenDispatched(dialog);
    Choose(dialog, 109); // limits, stacked
    ClickDispatched(dialog, kOk);
    ASSERT_TRUE(dialog.IsEnded());
    // Asked for after OK has been accepted; while a value is refused this call gives null.
    DimensionEntity* made = dialog.CreateDimension(nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->attributes.subtype, kDimGdtFrame);
    // The frame's form is carried into the style: radio 109 is tolerance type 4.
    EXPECT_EQ(made->style.textToleranceType, 4);
    EXPECT_TRUE(made->style.Equals(gDefaultDimStyle));
    EXPECT_EQ(made->style.units, gDefaultDimStyle.units);
    EXPECT_EQ(made->style.fontId, gDefaultDimStyle.fontId);
    EXPECT_EQ(made->style.linearNumDec, gDefaultDimStyle.linearNumDec);
    const Vec3 points[2] = {{0, 0, 0}, {2, 1, 0}};
    // The points come before Regenerate, which lays the frame out from them.
    made->SetPoints(points, 2);
    ASSERT_EQ(made->Regenerate(), 1);
    // A copy, not a reference, because the entity's own frame is changed further down and then
    // compared with this.
    const GdtFrame expected = *GdtDimension::FrameOf(*made);
    EXPECT_EQ(expected.toleranceType, 4);

    EntityList drawing;
    drawing.AddEntity(made);
    std::FILE* file = std::tmpfile();
    // The version is given twice, as the global save version and as an argument of Write, and the
    // two agree.
    SetSaveFileVersion(13);
    made->Write(file, kFileBinaryDrawing, 13);
    // One stream serves for writing and reading. C requires repositioning between the two, and
    // reading has to start at the beginning.
    std::rewind(file);
    DimensionEntity read;
    ASSERT_EQ(read.Read(file, kFileBinaryDrawing), 101);
    std::fclose(file);
    ASSERT_NE(GdtDimension::FrameOf(read), nullptr);
    ExpectSameFrame(*GdtDimension::FrameOf(read), expected);
    EXPECT_EQ(read.Regenerate(), 1) << "a frame read back is laid out again";

    UndoList undo;
    // The local list replaces the global one for this part and is taken out again before it goes
    // out of scope.
    UndoList* savedUndo = gUndoList;
    gUndoList = &undo;
    undo.InitList(u"Frame");
    // Recorded before the changes, so the record holds the old frame. One number and one string
    // are then altered, since undo has to bring back text as well as plain values.
    made->RecordUndo(7, 0);
    undo.CloseList();
    GdtDimension::FrameOf(*made)->rows[0].tolerance = 0.5;
    GdtDimension::FrameOf(*made)->rows[0].datums[0].letter = u"C";
    undo.Undo(1, 0);
    ExpectSameFrame(*GdtDimension::FrameOf(*made), expected);
    // The undo records are cleared before the entities they were made from.
    undo.ClearAll();
    gUndoList = savedUndo;
    drawing.Clear(true);
}

TEST_F(GdtDialogsTest, AMissingSymbolFontIsReportedOnceAProcess) {
    // A font list with a single ordinary family, so the symbol font is missing on any machine.
    const String families[] = {u"Liberation Sans"};
    const bool trueType[] = {true};
    SYS_FillFontList(families, trueType, 1);
    // Repeated after the font list has changed, so that the symbol font is looked up in the new
    // list.
    ResetGdtSymbols(u"" MORVELTA_RESOURCES "/Environ/gdt.ini");
    ASSERT_EQ(GdtFontId(), 0);
    // The flag is static and shared by all dialogs of the process. SetUp turned it off, so this
    // test has to turn it on.
    FeatureControlDialog::SetFontWarningPending(true);
    SYS_ScriptBoxAnswer(SysButtonOk);
    {
        FeatureControlDialog first(nullptr, 0, 1);
        OpenDispatched(first);
    }
    String expected;
    // The message is the text from the string table followed by the font's name in parentheses.
    expected.Format(u"%s (%s)", NumberedText(4126), GdtFontName());
    EXPECT_EQ(Utf16(SYS_LastScriptedBox().text), Utf16(expected));
    // A second box would find no scripted answer and stop the test.
    SYS_ScriptBoxAnswer(SysButtonOk);
    {
        FeatureControlDialog second(nullptr, 0, 1);
        OpenDispatched(second);
    }
    SYS_EndScriptedAnswers();
    SYS_ScriptBoxAnswer(SysButtonCancel);
    EXPECT_EQ(SYS_LastScriptedBox().text.Length(), expected.Length()) << "no second warning";
    // Replaces the one-family list, which would otherwise remain for later tests.
    SYS_BuildFontList();
}

TEST_F(GdtDialogsTest, ValueEditsStandWhereTheFormShowsItsValues) {
    FeatureControlDialog dialog(nullptr, 0, 1);
    OpenDispatched(dialog);
    // Positions under the form the dialog opens with, radio 107. The offsets in the table are
    // measured from these.
    IntRect n, u, l;
    ASSERT_TRUE(dialog.GetControlRect(118, &n));
    ASSERT_TRUE(dialog.GetControlRect(119, &u));
    ASSERT_TRUE(dialog.GetControlRect(120, &l));
    struct Case {
        int32_t radio;
        bool nominal, upper, lower;
        int32_t nominalDx, upperDx;
    };
    // Radio 105 moves the nominal right by half its width, and 109 moves the upper edit left by
    // half of its own. For 110 the upper edit lands on the nominal's place: u.left + (n.left -
    // u.left) is n.left. The last row returns to the opening form and shows that the shifts do not
    // add up from one choice to the next.
    const Case cases[] = {
        {105, true, false, false, (n.right - n.left) / 2, 0},
        {108, true, true, false, 0, 0},
        {109, false, true, true, 0, -(u.right - u.left) / 2},
        {110, false, true, true, 0, n.left - u.left},
        {107, true, true, true, 0, 0},
    };
    for (const Case& c : cases) {
        Choose(dialog, c.radio);
        EXPECT_EQ(Enabled(dialog, 118), c.nominal) << c.radio;
        EXPECT_EQ(Enabled(dialog, 119), c.upper) << c.radio;
        EXPECT_EQ(Enabled(dialog, 120), c.lower) << c.radio;
        IntRect now;
        // The nominal's place is checked where it is in use. The upper edit's place is checked
        // under every form, even the one that disables it.
        if (c.nominal) {
            dialog.GetControlRect(118, &now);
            EXPECT_EQ(now.left, n.left + c.nominalDx) << c.radio;
        }
        dialog.GetControlRect(119, &now);
        EXPECT_EQ(now.left, u.left + c.upperDx) << c.radio;
    }
    // A click on a sample chooses its form.
    vekEvent press(kEventMouseButton, kGroupInput);
    // The event needs the primary button's state to count as a press. Sample 114 belongs to radio
    // 109, which is tolerance type 4.
    press.state = kStatePrimaryPress;
    dialog.DispatchEvent(114, press);
    EXPECT_TRUE(Checked(dialog, 109));
    EXPECT_EQ(dialog.WorkingFrame().toleranceType, 4);
}

TEST_F(GdtDialogsTest, FrameKindsShowTheirRows) {
    GdtFrame source = SampleFrame();
    FeatureControlDialog dialog(&source, 0, 1);
    OpenDispatched(dialog);
    static_cast<TabControl*>(dialog.FindControl(101))->SelectPage(200);
    // The dialog itself is never put on the screen here: a control counts as shown when it is not hidden.
    auto shown = [&](int32_t id) { return !WidgetOf(dialog.FindControl(id)->Window())->isHidden(); };
    EXPECT_TRUE(Checked(dialog, 307));
    EXPECT_TRUE(shown(312) && shown(316));
    IntRect two;
    // The place of the characteristic under two separate rows, kept to compare with the composite
    // form.
    dialog.GetControlRect(311, &two);
    ClickDispatched(dialog, 310); // the composite picture
    EXPECT_TRUE(Checked(dialog, 309));
    EXPECT_FALSE(Checked(dialog, 307));
    EXPECT_EQ(dialog.WorkingFrame().frameKind, 3);
    IntRect composite;
    dialog.GetControlRect(311, &composite);
    // One characteristic serves both rows, so its box moves down by 16 and the second row's own
    // box, 312, is hidden.
    EXPECT_EQ(composite.top, two.top + 16) << "one characteristic between the rows";
    EXPECT_FALSE(shown(312));
    EXPECT_TRUE(shown(316) && shown(328));
    // One row: the second tolerance and the second datum button go. Kind 304 then hides the first
    // row's characteristic and tolerance too.
    Choose(dialog, 305);
    EXPECT_FALSE(shown(316) || shown(328));
    Choose(dialog, 304);
    EXPECT_FALSE(shown(311) || shown(315));
    // The projected height is offered only with the projected-zone symbol.
    Choose(dialog, 305);
    EXPECT_TRUE(Enabled(dialog, 325));
    // Selecting by code does not stand for the user's choice, so the selection event is sent by
    // hand for the dialog to react.
    static_cast<GdtSymbolCombo*>(dialog.FindControl(323))->SelectCode(-1);
    vekEvent change(kEventListSelChange, kGroupList);
    dialog.DispatchEvent(323, change);
    EXPECT_FALSE(Enabled(dialog, 325));
    // Removing the symbol disables the height without erasing it, so 0.25 is still there if the
    // symbol is chosen again.
    EXPECT_NEAR(dialog.WorkingFrame().rows[0].projectedHeight, 0.25, 1e-12) << "the height is kept";
}

TEST_F(GdtDialogsTest, ATolerancesUnitIsTheDrawingsAndComesBackUnchanged) {
    prefs.unitsGroup->unit = kUnitMillimetre;
    GdtFrame source = SampleFrame();
    // In inches: 0.5 × 25.4 gives the 12.7 shown in millimetres. OK reads that text and divides
    // again, and 0.5 has to come back to within 1e-9.
    source.rows[0].tolerance = 0.5;
    FeatureControlDialog dialog(&source, 0, 1);
    OpenDispatched(dialog);
    double shown = 0;
    ASSERT_TRUE(dialog.GetControlDouble(315, &shown));
    EXPECT_NEAR(shown, 12.7, 1e-9);
    ClickDispatched(dialog, kOk);
    ASSERT_TRUE(dialog.IsEnded());
    EXPECT_NEAR(dialog.WorkingFrame().rows[0].tolerance, 0.5, 1e-9);
}

TEST_F(GdtDialogsTest, FrameOnlyKeepsThePageEditableAndASampleChoosesItsForm) {
    GdtFrame source = SampleFrame();
    // A count of 1 is shown as an empty edit, and the X beside it is then disabled as it is with
    // no count.
    source.featureCount = 1;
    FeatureControlDialog dialog(&source, 0, 1);
    OpenDispatched(dialog);
    String count;
    dialog.GetControlText(115, count);
    EXPECT_TRUE(count.IsEmpty()) << "a count of 1 shows nothing";
    EXPECT_FALSE(Enabled(dialog, 116));
    // Sets the state without telling the dialog, which learns of it from the event sent next.
    static_cast<CheckBox*>(dialog.FindControl(104))->SetCheck(1);
    vekEvent check(kEventCheckClick, kGroupCheckBox);
    dialog.DispatchEvent(104, check);
    EXPECT_EQ(dialog.WorkingFrame().frameOnly, 1);
    // Edit 120 is left out because the sample frame's type 2 is the form of radio 108, which has
    // no lower value. The other edits stay usable although just the frame is to be drawn.
    for (int32_t id : {115, 117, 118, 119, 121, 122, 123})
        EXPECT_TRUE(Enabled(dialog, id)) << id;
    vekEvent press(kEventMouseButton, kGroupInput);
    press.state = kStatePrimaryPress;
    // Sample 112 belongs to radio 107, type 3, which does use the lower value. The text put into
    // edit 120 below is therefore read on OK.
    dialog.DispatchEvent(112, press);
    EXPECT_TRUE(Checked(dialog, 107));
    EXPECT_FALSE(Checked(dialog, 108));
    EXPECT_EQ(dialog.WorkingFrame().toleranceType, 3);
    dialog.SetControlText(120, u"0.03");
    ClickDispatched(dialog, kOk);
    ASSERT_TRUE(dialog.IsEnded());
    EXPECT_NEAR(dialog.WorkingFrame().lowerValue, 0.03, 1e-12);
}

TEST_F(GdtDialogsTest, DatumLettersEnableOk) {
    GdtDatumRef datums[3];
    DatumReferenceDialog dialog(nullptr, datums, 0, 1);
    OpenDispatched(dialog);
    // No datum is chosen in either half, so there are no letters to check and OK is available from
    // the start.
    EXPECT_TRUE(Checked(dialog, 102));
    EXPECT_TRUE(Checked(dialog, 106));
    EXPECT_TRUE(Enabled(dialog, 97));
    EXPECT_FALSE(Enabled(dialog, 103));
    EXPECT_FALSE(Enabled(dialog, 104));
    EXPECT_FALSE(Enabled(dialog, 109));
    Choose(dialog, 107);
    EXPECT_FALSE(Enabled(dialog, 97)) << "single with an empty letter";
    EXPECT_TRUE(Enabled(dialog, 103));
    struct Case {
        const char16_t* letters;
        bool ok;
    };
    // I, O and Q are refused, as are small letters and digits. More than one capital is allowed,
    // as AB shows.
    const Case cases[] = {{u"A", true},  {u"I", false}, {u"O", false}, {u"Q", false},
                          {u"a", false}, {u"1", false}, {u"AB", true}};
    for (const Case& c : cases) {
        Type(dialog, 109, c.letters);
        EXPECT_EQ(Enabled(dialog, 97), c.ok) << Utf16(String(c.letters)).size();
    }
    // The first letters AB are valid by now, so the empty second edit alone disables OK.
    Choose(dialog, 108);
    EXPECT_FALSE(Enabled(dialog, 97)) << "a common datum needs its second letter";
    Type(dialog, 112, u"C");
    EXPECT_TRUE(Enabled(dialog, 97));
    // Back to a single datum, which makes the first edit the deciding one again. The second letter
    // C stays in its edit and is still stored on OK.
    Choose(dialog, 107);
    EXPECT_EQ(datums[0].kind, -1) << "nothing changes before OK";
    ClickDispatched(dialog, 97);
    EXPECT_TRUE(dialog.IsEnded());
    EXPECT_EQ(datums[0].kind, 1);
    EXPECT_EQ(Utf16(datums[0].letter), u"AB");
    EXPECT_EQ(Utf16(datums[0].secondLetter), u"C");
}

TEST_F(GdtDialogsTest, TheDatumButtonShowsEachDatumsFirstLetter) {
    // The button as painted for a first datum with the given letters.
    auto painted = [this](const char16_t* letters) {
        // The frame is declared before the dialog that refers to it, and so outlives it.
        GdtFrame source = SampleFrame();
        source.rows[0].datums[0] = GdtDatumRef{1, letters, u"", -1, -1};
        FeatureControlDialog dialog(&source, 0, 1);
        OpenDispatched(dialog);
        // The datum button stands on this page, which is brought forward before the button is
        // painted.
        static_cast<TabControl*>(dialog.FindControl(101))->SelectPage(200);
        // Renders the button into an image without showing the dialog on the screen, so two states
        // can be compared pixel by pixel.
        return WidgetOf(dialog.FindControl(327)->Window())->grab().toImage();
    };
    const QImage a = painted(u"A");
    EXPECT_EQ(painted(u"AB"), a) << "only the first letter is shown";
    EXPECT_NE(painted(u"B"), a);
    GdtFrame none = SampleFrame();
    // Kind -1 means no datum, so the letter still stored in the sample frame must not be painted.
    none.rows[0].datums[0].kind = -1;
    FeatureControlDialog dialog(&none, 0, 1);
    OpenDispatched(dialog);
    static_cast<TabControl*>(dialog.FindControl(101))->SelectPage(200);
    EXPECT_NE(WidgetOf(dialog.FindControl(327)->Window())->grab().toImage(), a) << "three empty cells";
}

TEST_F(GdtDialogsTest, DatumCloseBoxDiscardsEveryChange) {
    GdtDatumRef datums[3];
    datums[0].kind = 1;
    datums[0].letter = u"A";
    DatumReferenceDialog dialog(nullptr, datums, 0, 1);
    OpenDispatched(dialog);
    // The change reaches the dialog and would be stored on OK; the close request has to drop it as
    // Cancel would.
    Type(dialog, 109, u"B");
    DialogEvent close(kEventCloseRequest);
    dialog.DispatchEvent(kDialogId, close);
    EXPECT_TRUE(dialog.IsEnded());
    EXPECT_EQ(Utf16(datums[0].letter), u"A");
}

TEST_F(GdtDialogsTest, UnitBasisShowsTheDrawingsUnitAndStoresInches) {
    prefs.unitsGroup->unit = kUnitMillimetre;
    // Kind 1 uses the length alone, so the width edit is disabled, yet its 0.5 has to survive OK.
    GdtUnitBasis basis{1, 1.0, 0.5};
    UnitBasisDialog dialog(nullptr, 0.1, &basis, 0, 1);
    OpenDispatched(dialog);
    EXPECT_TRUE(Checked(dialog, 103));
    double shown = 0;
    ASSERT_TRUE(dialog.GetControlDouble(107, &shown));
    // The stored length of 1 inch is shown as 25.4 millimetres.
    EXPECT_NEAR(shown, 25.4, 1e-9);
    EXPECT_FALSE(Enabled(dialog, 109));
    ClickDispatched(dialog, 97);
    EXPECT_TRUE(dialog.IsEnded());
    EXPECT_NEAR(basis.length, 1.0, 1e-9);
    EXPECT_NEAR(basis.width, 0.5, 1e-9);
}

TEST_F(GdtDialogsTest, UnitBasisRefusesAnUnreadableLength) {
    // A new basis has kind -1, shown by radio 102. It needs no lengths, so the length edit is
    // disabled and OK is available.
    GdtUnitBasis basis;
    UnitBasisDialog dialog(nullptr, 0.1, &basis, 0, 1);
    OpenDispatched(dialog);
    EXPECT_TRUE(Checked(dialog, 102));
    EXPECT_TRUE(Enabled(dialog, 97));
    EXPECT_FALSE(Enabled(dialog, 107));
    // This choice needs both length and width, so one unreadable edit is enough to disable OK. The
    // steps below spoil each in turn while the other holds a number.
    Choose(dialog, 104);
    Type(dialog, 107, u"2");
    Type(dialog, 109, u"wide");
    EXPECT_FALSE(Enabled(dialog, 97)) << "an unreadable width, with a valid length";
    Type(dialog, 109, u"3");
    EXPECT_TRUE(Enabled(dialog, 97));
    Type(dialog, 107, u"long");
    EXPECT_FALSE(Enabled(dialog, 97));
    ClickDispatched(dialog, kCancel);
    // The kind chosen and the numbers typed stay in the dialog, so the caller's basis is still
    // unset.
    EXPECT_EQ(basis.kind, -1) << "Cancel keeps the basis";
}

} // namespace
