// The Preferences dialog: its pages in the groups' order, the page remembered between openings, and
// OK, Apply, Close, Revert and Defaults moving values between the pages, the groups and the user's file.
#include "Dialogs/PreferencesDialog.h"

#include "Dialogs/PreferencesManager.h"
#include "Foundation/Units.h"
#include "Model/SnapManager.h"
#include "Platform/ScriptedAnswers.h"
#include "Platform/SysColorChooser.h"
#include "Platform/SysControls.h"
#include "Platform/SysDialogWindows.h"
#include "Platform/SysFrame.h"
#include "PrefsTestSupport.h"
#include "UserIo/Buttons.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/ColorButton.h"
#include "UserIo/SliderControl.h"
#include "UserIo/ToolkitEvents.h"

#include <filesystem>
#include <memory>

namespace {

// Drives the Preferences dialog without a user: Open builds it and sends the opening event, and
// the other helpers find controls by number, set them and send the events a user's action would
// cause. Values go from the groups to the pages on opening, and back to the groups and on to the
// user's file on OK or Apply. The tests then look at the groups, at the file, or at both after a
// simulated restart. Open must come before any helper that uses mDialog, and scripted answers must
// be in place before the click that brings up a system box.
class PreferencesDialogTest : public PrefsTest {
protected:
    void SetUp() override {
        PrefsTest::SetUp();
        ASSERT_TRUE(SYS_InitDialogClasses());
        // The dialog belongs to the frame, as in the running program.
        ASSERT_TRUE(SYS_RegisterWindowClasses());
        ASSERT_TRUE(SYS_CreateFrameWindow());
        ASSERT_EQ(CreatePreferencesManager(), 1);
    }
    void TearDown() override {
        // The dialog was given the manager's pointer, so it goes first. The frame window is
        // destroyed before the window classes are unregistered.
        mDialog.reset();
        DeletePreferencesManager();
        SYS_DestroyFrameWindow();
        SYS_UnregisterWindowClasses();
        PrefsTest::TearDown();
    }

    // A dialog as its opening leaves it.
    PreferencesDialog& Open() {
        // If a test calls Open again without Close, the new dialog is built before the old one is
        // destroyed.
        mDialog = std::make_unique<PreferencesDialog>(gPrefsManager);
        // The opening event is sent by hand, since the dialog is not run modally here.
        DialogEvent open(kEventDialogOpening);
        mDialog->DispatchEvent(kDialogId, open);
        mDialog->Show(true); // so that the pages' controls can be seen
        return *mDialog;
    }
    void Click(int32_t id) {
        ButtonEvent click(kEventButtonClick, mDialog->FindControl(id));
        mDialog->DispatchEvent(id, click);
    }
    // Selects an item of a drop-down list by its data and tells the dialog, as a user's choice does.
    void Choose(int32_t id, int32_t data) {
        // The cast is unchecked, so the id must belong to a list. A failed ASSERT leaves only this
        // helper, and the test goes on.
        auto* list = static_cast<ValueControl*>(mDialog->FindControl(id));
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(list->SelectByData(data));
        ListEvent change(kEventListSelChange, list);
        mDialog->DispatchEvent(id, change);
    }
    void ShowPage(const char16_t* title) { ASSERT_TRUE(mDialog->PageList()->SelectPageByName(title)); }
    std::string ShownTitle() { return Narrow(mDialog->PageList()->ShownPage()->GetTitle()); }
    // Destroys the dialog object. The dialog's own Close button is Click(kIdCancel).
    void Close() { mDialog.reset(); }
    void SetText(int32_t id, const char16_t* text) { ASSERT_TRUE(mDialog->SetControlText(id, text)); }
    std::string GetText(int32_t id) {
        String text;
        mDialog->GetControlText(id, text);
        return Narrow(text);
    }
    bool Checked(int32_t id) { return static_cast<CheckBox*>(mDialog->FindControl(id))->IsChecked(); }
    // Sets the state without sending an event. A test that needs the page to react has to send the
    // click event itself.
    void Check(int32_t id, bool on) {
        auto* box = static_cast<CheckBox*>(mDialog->FindControl(id));
        box->SetCheck(on ? 1 : 0);
    }
    // Checks one of a pair of radio buttons, as the user's click does.
    void ClickRadio(int32_t id, int32_t other) {
        // Both buttons are set by hand, because no event is sent that could clear the other one.
        static_cast<RadioButton*>(mDialog->FindControl(id))->SetCheck(true);
        static_cast<RadioButton*>(mDialog->FindControl(other))->SetCheck(false);
    }
    ColorButton* Colour(int32_t id) { return static_cast<ColorButton*>(mDialog->FindControl(id)); }

    // Takes a length in inches and formats it with the units now in force, so the same 1.0 reads
    // differently after a change of unit.
    static std::string LengthText(double inches) {
        String text;
        FormatLength(inches, -1, 1, 0, -1, text, true);
        return Narrow(text);
    }

    std::unique_ptr<PreferencesDialog> mDialog;
};

} // namespace

TEST_F(PreferencesDialogTest, OpensWithAPageForEachGroupInTheGroupsOrder) {
    PreferencesDialog& dialog = Open();
    std::vector<std::string> titles;
    // The pages are collected in list order, so the comparison checks their sequence as well as
    // their titles.
    for (PrefsPage* page : dialog.PageList()->Pages())
        titles.push_back(Narrow(page->GetTitle()));
    const std::vector<std::string> expected = {"Colors", "Edge Display", "Snaps",     "Files", "General",
                                               "Grid",   "Number Entry", "Selection", "Units", "Interface"};
    EXPECT_EQ(titles, expected);
    EXPECT_EQ(ShownTitle(), "Colors"); // no page remembered yet
    // Each page is tied to its group by pointer, and the first page must belong to the colour
    // group.
    EXPECT_EQ(dialog.PageList()->ShownPage()->Group(), gPrefsManager->colorGroup);
}

TEST_F(PreferencesDialogTest, UnitsChangedAndConfirmedChangeLengthsAndPersist) {
    // Taken while the unit is still the inch, for comparison after the change.
    const std::string inches = LengthText(1.0);
    EXPECT_EQ(inches.find("25.4"), std::string::npos);
    Open();
    ShowPage(u"Units");
    Choose(200, kUnitMillimetre);
    // One decimal digit, which is just enough for an inch to read 25.4.
    Choose(202, 1);
    Click(kIdOk);
    // OK may either mark the dialog as ended or close it at once; both are accepted.
    EXPECT_TRUE(mDialog->IsEnded() || !mDialog->IsOpen());
    Close();
    EXPECT_EQ(gPrefsManager->unitsGroup->unit, kUnitMillimetre);
    EXPECT_NE(LengthText(1.0), inches);
    // Only the start of the text is compared, so a unit after the number does not matter.
    EXPECT_EQ(LengthText(1.0).rfind("25.4", 0), 0u) << LengthText(1.0);
    std::string user = ReadText(UserFile());
    // The version line comes first because this is the group's first save. Both changed keys
    // follow it.
    EXPECT_NE(user.find("[Units]\nPrefsGroupVersion=1.0.0\nDisplayDecimalDigits=1\nUnitType=4\n"),
              std::string::npos)
        << user;

    // A restart reads the change; the dialog opens on the page last confirmed.
    DeletePreferencesManager();
    CreatePreferencesManager();
    EXPECT_EQ(gPrefsManager->unitsGroup->unit, kUnitMillimetre);
    EXPECT_EQ(LengthText(1.0).rfind("25.4", 0), 0u);
    Open();
    EXPECT_EQ(ShownTitle(), "Units");
}

TEST_F(PreferencesDialogTest, CloseChangesNothingButWhatApplySaved) {
    Open();
    ShowPage(u"Units");
    // Changed in the page only: after the cancel, the group still has the inch and the file has no
    // UnitType.
    Choose(200, kUnitMetre);
    Click(kIdCancel);
    Close();
    EXPECT_EQ(gPrefsManager->unitsGroup->unit, kUnitInch);
    EXPECT_EQ(ReadText(UserFile()).find("UnitType"), std::string::npos);

    Open();
    ShowPage(u"Units");
    Choose(200, kUnitCentimetre);
    // Apply stores centimetres and leaves the dialog open, so the cancel that follows drops only
    // the later choice of metres.
    Click(kIdApply);
    Choose(200, kUnitMetre);
    Click(kIdCancel);
    Close();
    EXPECT_EQ(gPrefsManager->unitsGroup->unit, kUnitCentimetre);
}

TEST_F(PreferencesDialogTest, FeetInchesTurnsThePrecisionsIntoFractions) {
    // Set before Open, because the page takes its values from the group on opening.
    gPrefsManager->unitsGroup->unit = kUnitMillimetre;
    Open();
    ShowPage(u"Units");
    // With feet and inches, a precision n stands for the fraction 1/2^n: 3 is 1/8 and 7 is 1/128,
    // so there is no entry 8. The label in front of the list changes too.
    Choose(200, kUnitFeetInches);
    auto* precisions = static_cast<ValueControl*>(mDialog->FindControl(202));
    int32_t selected = -1;
    ASSERT_TRUE(precisions->GetSelectedData(&selected));
    EXPECT_EQ(selected, 3); // 1/8 keeps precision 3
    String label;
    mDialog->GetControlText(201, label);
    EXPECT_EQ(Narrow(label), "Fraction:");
    EXPECT_FALSE(precisions->SelectByData(8)); // fractions end at 1/128
}

TEST_F(PreferencesDialogTest, RevertAllAndDefaultsLeaveTheGroupsAlone) {
    // The two files differ on purpose, metres shipped and centimetres for the user, so that a
    // revert and a return to the defaults give different results.
    WriteText(ShippedFile(), "[Units]\nUnitType=6\n");
    DeletePreferencesManager();
    WriteText(UserFile(), "[Units]\nUnitType=5\n");
    // The manager made in SetUp had read the earlier files, so a new one is needed to pick up both
    // texts.
    CreatePreferencesManager();
    Open();
    ShowPage(u"Units");
    Choose(200, kUnitMillimetre);
    // Puts back what the group holds, centimetres, in place of the millimetres just chosen.
    Click(kPrefsRevertAll);
    int32_t unit = 0;
    static_cast<ValueControl*>(mDialog->FindControl(200))->GetSelectedData(&unit);
    EXPECT_EQ(unit, kUnitCentimetre);
    Click(kIdOk); // nothing differs from what was read: nothing is written
    // The first UnitType=5 stands where the last UnitType stands, so no other value has been
    // written after it.
    EXPECT_EQ(ReadText(UserFile()).find("UnitType=5"), ReadText(UserFile()).rfind("UnitType"));

    Open();
    ShowPage(u"Units");
    // Defaults changes the page alone. The cancel below therefore leaves the group at centimetres.
    Click(kPrefsDefaultsPage);
    static_cast<ValueControl*>(mDialog->FindControl(200))->GetSelectedData(&unit);
    EXPECT_EQ(unit, kUnitMetre); // the shipped setting
    Click(kIdCancel);
    Close();
    EXPECT_EQ(gPrefsManager->unitsGroup->unit, kUnitCentimetre);
}

TEST_F(PreferencesDialogTest, ColourPageWritesOnlyTheChangedColourAndRepaintsForTheBackground) {
    Open();
    EXPECT_NE(GetText(132).find("240,240,240"), std::string::npos) << GetText(132);
    const RgbColor chosen{10, 20, 30};
    // The answer must be set before the click, because the colour chooser is opened and answered
    // inside it.
    SYS_ScriptColorAnswer(&chosen, nullptr);
    Click(130); // choose the background
    SYS_EndScriptedAnswers();
    EXPECT_NE(GetText(132).find("10,20,30"), std::string::npos) << GetText(132);
    Click(kIdOk);
    Close();
    EXPECT_EQ(gPrefsManager->colorGroup->background.blue, 30);
    std::string user = ReadText(UserFile());
    EXPECT_NE(user.find("Background=10,20,30"), std::string::npos) << user;
    // The foreground was not changed, so its key must not appear.
    EXPECT_EQ(user.find("Foreground"), std::string::npos) << user;

    // The preview paints on the dialog's redraw while the colour page is shown.
    Open();
    DialogEvent paint(kEventPaint);
    // A handled count of 1 shows that the colour page drew its preview. With the Units page in
    // front, the same event stays unhandled.
    mDialog->DispatchEvent(kDialogId, paint);
    EXPECT_EQ(paint.handled, 1);
    ShowPage(u"Units");
    DialogEvent hidden(kEventPaint);
    mDialog->DispatchEvent(kDialogId, hidden);
    EXPECT_EQ(hidden.handled, 0);
    Close();

    // Defaults shows the built-in colours; Close keeps the user's.
    Open();
    Click(kPrefsDefaultsPage);
    // The built-in background has red 240 and the user's has 10, so one channel is enough to tell
    // them apart.
    EXPECT_EQ(Colour(131)->GetColor().red, 240);
    Click(kIdCancel);
    Close();
    EXPECT_EQ(gPrefsManager->colorGroup->background.red, 10);
}

TEST_F(PreferencesDialogTest, EdgePageKeepsEachClassesEditsAndShowsTheirControls) {
    Open();
    ShowPage(u"Edge Display");
    EXPECT_FALSE(SYS_IsWindowVisible(mDialog->FindControl(803)->Window())); // curves: no iso lines
    // List 801 selects the class being edited. The same controls then show that class's values,
    // and those it has no use for are hidden.
    Choose(801, 1);                                                         // surfaces
    EXPECT_TRUE(SYS_IsWindowVisible(mDialog->FindControl(803)->Window()));
    SetText(803, u"6");
    Choose(809, 2); // the object's own colour
    // Mode 2 takes the colour from the object, so the button for the class's edge colour has no
    // use and is hidden.
    EXPECT_FALSE(SYS_IsWindowVisible(mDialog->FindControl(811)->Window()));
    EXPECT_EQ(Colour(811)->GetColor().red, 192);
    // The 6 typed for surfaces has to be kept when the class changes and shown again on return,
    // before OK has stored anything.
    Choose(801, 2); // solids, and back
    Choose(801, 1);
    EXPECT_EQ(GetText(803), "6");
    Click(kIdOk);
    Close();
    const EdgeDisplayRecord& surfaces = gPrefsManager->edgeGroup->current[1];
    EXPECT_EQ(surfaces.isoU, 6);
    EXPECT_EQ(surfaces.edgeMode, 2);
    std::string user = ReadText(UserFile());
    EXPECT_NE(user.find("Surfaces_IsoU=6\nSurfaces_EdgeMode=Object Color\n"), std::string::npos) << user;
    // The edited class is remembered.
    Open();
    ShowPage(u"Edge Display");
    // The 6 belongs to surfaces alone, so seeing it at once means that the page has opened on that
    // class.
    EXPECT_EQ(GetText(803), "6");
}

// A percentage of 150 brings up a message and is then taken as the limit, 100, which is held as
// 1.0. OK still saves the page, including the new angle list.
TEST_F(PreferencesDialogTest, SnapPageRefusesAPercentOutsideItsRange) {
    Open();
    ShowPage(u"Snaps");
    EXPECT_EQ(GetText(301), "12");
    // The angles are typed as one text separated by semicolons. Three entries replace the two
    // default ones.
    SetText(303, u"0;45;90");
    SetText(307, u"150");
    SYS_ScriptBoxAnswer(SysButtonOk);
    Click(kIdOk);
    // The text of the box is read before the scripted answers are ended.
    EXPECT_NE(Narrow(SYS_LastScriptedBox().text).find("between 0 and 100"), std::string::npos);
    SYS_EndScriptedAnswers();
    Close();
    EXPECT_DOUBLE_EQ(gSnapManager->percentFraction, 1.0);
    ASSERT_EQ(gSnapManager->alignAngleCount, 3);
    EXPECT_DOUBLE_EQ(gSnapManager->alignAngles[1], 45.0);
    std::string user = ReadText(UserFile());
    // Looks for the start of the value only, so the decimals written after 100 do not matter.
    EXPECT_NE(user.find("PercentPoint=100"), std::string::npos) << user;
    EXPECT_NE(user.find("AlignAngle02=90"), std::string::npos) << user;
}

TEST_F(PreferencesDialogTest, SelectionPageListsPickSizesUpToTheUsersMaximum) {
    DeletePreferencesManager();
    // With a maximum of 7, size 6 is offered and size 8 is not.
    WriteText(UserFile(), "[Selection]\nMaxPickSize=7\n");
    CreatePreferencesManager();
    Open();
    ShowPage(u"Selection");
    auto* sizes = static_cast<ValueControl*>(mDialog->FindControl(700));
    EXPECT_TRUE(sizes->SelectByData(6));
    EXPECT_FALSE(sizes->SelectByData(8));
    // The group still has the default size 8. As the first entry is 2, OK stores 2 although the
    // user chose no size.
    Click(kPrefsRevertPage); // size 8 is not listed: the first entry is selected
    ClickRadio(705, 704);
    auto* fence = static_cast<SliderControl*>(mDialog->FindControl(707));
    ASSERT_NE(fence, nullptr);
    uint16_t position = 0, low = 0, high = 0;
    ASSERT_TRUE(fence->GetPosition(&position));
    // The slider's ends are the limits applied on loading, 10 and 90, and it starts at the default
    // of 80.
    EXPECT_EQ(position, 80);
    ASSERT_TRUE(fence->GetRange(&low, &high));
    EXPECT_EQ(low, 10);
    EXPECT_EQ(high, 90);
    // The position travels in the event, and the test does not move the slider itself. The page
    // takes 35 from the event, and that is what OK saves.
    vekEventSlider moved(kEventSliderValDrag, fence, fence->Window(), 35, 0);
    mDialog->DispatchEvent(707, moved);
    EXPECT_EQ(GetText(708), "35%");
    vekEventSlider dropped(kEventSliderValDrop, fence, fence->Window(), 60, 0);
    mDialog->DispatchEvent(707, dropped);
    EXPECT_EQ(GetText(708), "35%") << "the end of a scroll changes nothing";
    Click(kIdOk);
    Close();
    EXPECT_EQ(gPrefsManager->selectionGroup->pickBoxSize, 2);
    EXPECT_EQ(gPrefsManager->selectionGroup->entireExtents, 0);
    std::string user = ReadText(UserFile());
    // This group writes all its keys on a save, so the unchanged colours are expected too.
    for (const char* key : {"SelectColor=255,0,0", "AmbPopup=TRUE", "EntireExtents=FALSE", "PickBoxSize=2",
                            "FenceColor=102,128,255", "FenceTransPct=35"})
        EXPECT_NE(user.find(key), std::string::npos) << key << "\n" << user;
}

TEST_F(PreferencesDialogTest, PageControlsAreNamedByTheirPageInTheDescriptionFile) {
    Open();
    // One counter is passed through all the calls. The dialog's own controls advance it, giving c1
    // and then c2 for OK, while a control on a page is numbered by its position there.
    int32_t counter = 0;
    EXPECT_EQ(Narrow(mDialog->ControlKey(mDialog->FindControl(101), counter)), "c1");
    DialogControl* fence = mDialog->FindControl(707);
    int32_t position = 0;
    const DialogPane* page = mDialog->PageList()->Layout()->FindPaneOfControl(fence, &position);
    ASSERT_NE(page, nullptr);
    // A position above 1 keeps the name from matching by chance on the number of a page's first
    // control.
    ASSERT_GT(position, 1);
    EXPECT_EQ(Narrow(mDialog->ControlKey(fence, counter)),
              Narrow(page->GetTitle()) + " c" + std::to_string(position));
    EXPECT_EQ(counter, 1) << "page controls do not count";
    EXPECT_EQ(Narrow(mDialog->ControlKey(mDialog->FindControl(kIdOk), counter)), "c2");
}

TEST_F(PreferencesDialogTest, GeneralNumberEntryInterfaceAndGridPages) {
    // Both values are set before Open so that the pages show them: a nudge of 1.0 inch appears as
    // 25.4 millimetres.
    gPrefsManager->unitsGroup->unit = kUnitMillimetre;
    gPrefsManager->generalGroup->NudgeDistance = 1.0;
    Open();
    EXPECT_EQ(GetText(511), "25.4");
    ClickRadio(509, 508);
    // These pages are not brought to the front first. Apply collects the values of pages that are
    // not shown as well.
    Check(500, false);
    Check(900, true);
    Check(1106, true);
    SetText(1101, u"5");
    // Typed in millimetres and stored in inches: 10 / 25.4 is about 0.394, and three divisions
    // make the snap spacing about 0.131.
    SetText(601, u"10");
    SetText(605, u"3");
    ClickRadio(612, 613);
    SYS_ScriptBoxAnswer(SysButtonOk); // the new icon size takes effect at the next start
    Click(kIdApply);
    EXPECT_NE(Narrow(SYS_LastScriptedBox().text).find("icon size"), std::string::npos);
    // The values read at Apply have become the new starting point, so the icon size no longer
    // counts as changed.
    Click(kIdOk); // nothing changed since Apply: no second warning
    SYS_EndScriptedAnswers();
    Close();
    PreferencesManager& m = *gPrefsManager;
    EXPECT_EQ(m.generalGroup->AerospaceViewDefs, 1);
    EXPECT_EQ(m.generalGroup->ToolTips, 0);
    EXPECT_EQ(m.numberEntryGroup->CommaAsDecimal, 1);
    EXPECT_EQ(m.interfaceGroup->UseSmallIcons, 1);
    EXPECT_EQ(m.interfaceGroup->OpenDelay, 5u);
    EXPECT_NEAR(m.gridGroup->gridDX, 10 / 25.4, 1e-12);
    EXPECT_NEAR(m.gridGroup->snapDX, 10 / 25.4 / 3, 1e-12);
    EXPECT_EQ(m.gridGroup->displayAsDots, 1);

    // All of it persists across a restart.
    DeletePreferencesManager();
    // The new manager has nothing but the files to read, so the values checked below must have
    // been written by Apply or OK.
    CreatePreferencesManager();
    EXPECT_EQ(gPrefsManager->generalGroup->AerospaceViewDefs, 1);
    EXPECT_EQ(gPrefsManager->numberEntryGroup->CommaAsDecimal, 1);
    EXPECT_EQ(gPrefsManager->interfaceGroup->OpenDelay, 5u);
    EXPECT_NEAR(gPrefsManager->gridGroup->snapDX, 10 / 25.4 / 3, 1e-12);
}

TEST_F(PreferencesDialogTest, FilePageEnablesItsRowsAndSavesTheRecentCount) {
    Open();
    ShowPage(u"Files");
    EXPECT_FALSE(SYS_IsWindowEnabled(mDialog->FindControl(409)->Window())); // auto save is off
    Check(407, true);
    // Check has set the box silently; this event makes the page enable the rows that depend on it.
    vekEvent click(kEventCheckClick, kGroupCheckBox, mDialog->FindControl(407));
    mDialog->DispatchEvent(407, click);
    EXPECT_TRUE(SYS_IsWindowEnabled(mDialog->FindControl(409)->Window()));
    SetText(409, u"-3"); // counts by its magnitude
    SetText(412, u"soon");
    // With a recent count of 0, the control that depends on it is disabled.
    Choose(405, 0);
    EXPECT_FALSE(SYS_IsWindowEnabled(mDialog->FindControl(406)->Window()));
    Click(kPrefsDefaultsPage);
    EXPECT_FALSE(Checked(402)); // restored defaults leave the display data out
    // Defaults has replaced the entries made above, so the box, the count and the list are set
    // once more before OK. The -3 is stored as 3.
    Check(407, true);
    SetText(409, u"-3");
    Choose(405, 12);
    Click(kIdOk);
    Close();
    const FilePrefs& files = *gPrefsManager->fileGroup;
    EXPECT_EQ(files.AutoSave, 1);
    EXPECT_EQ(files.AutoSaveCommands, 3u);
    EXPECT_EQ(files.AutoSaveMinutes, 0u);
    EXPECT_EQ(files.MenuMaxFiles, 12u);
    EXPECT_EQ(files.CompactFile, 0);
}

namespace {

// A group whose page presses OK as soon as the dialog has opened, and counts its saves.
struct PressOkGroup : PrefsGroup {
    PressOkGroup() : PrefsGroup(1, 99, u"Last", u"") {}
    struct Page : PrefsPage {
        // The page puts itself into the dialog's list, which is how the dialog comes to call
        // OnDialogOpened on it.
        Page(PreferencesDialog* dialog, PressOkGroup* group) : PrefsPage(dialog, group, 0) { AddToList(); }
        // The modal run would otherwise wait for a user, so OK has to be pressed from inside, once
        // the dialog is open.
        void OnDialogOpened() override {
            ButtonEvent click(kEventButtonClick, Dialog()->FindControl(kIdOk));
            Dialog()->DispatchEvent(kIdOk, click);
        }
    };
    void CreatePage(PreferencesDialog* dialog, PrefsPageList*) override { new Page(dialog, this); }
    // Counts instead of writing, so this group leaves nothing in the user's file.
    void Save() override { ++saves; }
    int saves = 0;
};

} // namespace

TEST_F(PreferencesDialogTest, TheManagerRunsTheDialogModallyAndEndsTheRunningTool) {
    auto* probe = new PressOkGroup;
    // Must be added before the dialog opens, because the groups create their pages for it then.
    // The test still reads the pointer after the dialog has closed.
    gPrefsManager->AddGroup(probe);
    gPrefsManager->unitsGroup->unit = kUnitMetre; // differs from what was read: OK writes it
    // Cleared first, so that the 1 found afterwards comes from opening the dialog.
    gCommandState = 0;
    EXPECT_EQ(gPrefsManager->OpenPreferencesDialog(), 1);
    EXPECT_EQ(gCommandState, 1);
    // One press of OK must save each group once, not once for each page.
    EXPECT_EQ(probe->saves, 1);
    EXPECT_NE(ReadText(UserFile()).find("UnitType=6"), std::string::npos);
    // The command state is a global that outlives this test, so it is put back to 0.
    gCommandState = 0;
}
