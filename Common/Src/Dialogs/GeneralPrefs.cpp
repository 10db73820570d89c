// The general preferences' keys and the axis state.
#include "Dialogs/GeneralPrefs.h"

#include "Dialogs/PreferencesDialog.h"
#include "Foundation/IniFile.h"
#include "Foundation/NumberText.h"
#include "Foundation/StringTable.h"
#include "Foundation/Units.h"
#include "Shell/MenuBar.h"
#include "UserIo/Buttons.h"
#include "UserIo/ToolkitEvents.h"
#include "Views/NamedViews.h"
#include "Views/ViewRecord.h"

namespace {

// Index i means the same switch here, in kFlagDefaults, in the pointer arrays of Load and Save, in
// mWritten and in the page's mFlags. A new key has to go in at the same place in each, or one
// switch is stored under another's key.
constexpr const char16_t* kFlagKeys[8] = {u"ToolTips",      u"ShortCutKeys",     u"ToolCursors",
                                          u"AutoRegen",     u"SaveDlgPos",       u"SavePalletPos",
                                          u"AxisOnStartup", u"AerospaceViewDefs"};
constexpr int16_t kFlagDefaults[8] = {1, 1, 1, 1, 1, 1, 1, 0};
// The View menu's axis item.
constexpr int kAxisItem = 31;

} // namespace

// Reading in the constructor makes the values ready as soon as the object exists. The virtual call
// reaches this class's own Load, since a constructor never dispatches to a class derived from it.
GeneralPrefs::GeneralPrefs() : PrefsGroup(1, 14, StringRef(3502).GetString(), kPrefsVendorName) {
    Load();
}

void GeneralPrefs::Load() {
    int16_t* flags[8] = {&ToolTips,   &ShortCutKeys,  &ToolCursors,   &AutoRegen,
                         &SaveDlgPos, &SavePalletPos, &AxisOnStartup, &AerospaceViewDefs};
    for (int i = 0; i < 8; ++i) {
        *flags[i] = GetBool(kFlagKeys[i], kFlagDefaults[i], false);
        // Remembers what was read, so that Save can tell which switches have changed since.
        mWritten[i] = *flags[i];
    }
    NudgeDistance = GetDouble(u"NudgeDistance", 0.0, false);
    mNudgeDistanceWritten = NudgeDistance;
    // The start-up switch becomes the running state here. Save stores AxisOnStartup without
    // touching axisDisplayed, so saving a new choice leaves the current axis display alone.
    SetAxisDisplayed(AxisOnStartup);
}

void GeneralPrefs::Save() {
    WriteVersion();
    String path;
    GetUserFile(path);
    int16_t* flags[8] = {&ToolTips,   &ShortCutKeys,  &ToolCursors,   &AutoRegen,
                         &SaveDlgPos, &SavePalletPos, &AxisOnStartup, &AerospaceViewDefs};
    for (int i = 0; i < 8; ++i) {
        // With AutoRegen alone switched off, 0 stands against a remembered 1: that key is written
        // and the other seven are skipped.
        if (*flags[i] == mWritten[i])
            continue;
        IniPutBool(mGroupName.Text(), kFlagKeys[i], *flags[i] != 0, path.Text());
        mWritten[i] = *flags[i];
        // The standard views follow the view convention at once.
        if (flags[i] == &AerospaceViewDefs && gNamedViews)
            CreateStandardViews(AerospaceViewDefs != 0);
    }
    if (NudgeDistance != mNudgeDistanceWritten) {
        IniPutReal(mGroupName.Text(), u"NudgeDistance", NudgeDistance, path.Text());
        mNudgeDistanceWritten = NudgeDistance;
    }
}

// The switch is tested at quitting time. When it is off nothing is written, and a layout stored
// earlier stays in the file.
void GeneralPrefs::OnQuit() {
    if (SavePalletPos)
        SaveWindowPositions();
}

// Without a menu bar the state is still set and just the check mark is left out, so the call also
// works before the bar exists.
void GeneralPrefs::SetAxisDisplayed(int16_t on) {
    axisDisplayed = on;
    if (gMainMenuBar)
        gMainMenuBar->CheckItem(kViewMenuGroup, kAxisItem, on != 0);
}

namespace {

constexpr int32_t kFirstGeneralFlagBox = 500; // 500-505, then 507
constexpr int32_t kSavePositionsNow = 506;
constexpr int32_t kAxisBox = 507;
constexpr int32_t kStandardViews = 508;
constexpr int32_t kAerospaceViews = 509;
constexpr int32_t kNudgeEdit = 511;
// Must equal the length of kFlagKeys and kFlagDefaults, which the page indexes up to this count.
constexpr int kFlagCount = 8;

// The general page: the switches, the view convention and the nudge distance, and a button that saves
// the window layout at once.
class GeneralPrefsPage : public PrefsPage {
public:
    // Revert comes last because Fill finds the controls by id and through the two radio pointers,
    // which must be set by then.
    GeneralPrefsPage(PreferencesDialog* dialog, GeneralPrefs* group)
        : PrefsPage(dialog, group, 0), mGeneral(group) {
        AddToList();
        // Ids 500-505 with strings 2635-2640, 17 apart: the last box runs from 87 to 100, just
        // above the button at 104.
        for (int i = 0; i < 6; ++i)
            AddCheckBox(kFirstGeneralFlagBox + i, 2635 + i, IntRect{4, 2 + 17 * i, 216, 15 + 17 * i});
        AddButton(kSavePositionsNow, 2641, IntRect{20, 104, 140, 124});
        AddCheckBox(kAxisBox, 2642, IntRect{4, 130, 216, 143});
        AddGroupBox(StringRef(2644).GetString().Text(), IntRect{0, 148, 220, 190});
        mStandard = AddRadio(kStandardViews, 2645, IntRect{8, 166, 108, 181}, true);
        mAerospace = AddRadio(kAerospaceViews, 2646, IntRect{110, 166, 216, 181}, false);
        AddLabel(510, StringRef(2647).GetString().Text(), IntRect{4, 202, 110, 215});
        AddEdit(kNudgeEdit, IntRect{114, 198, 216, 219});
        Revert();
    }

    void Revert() override {
        CopyFrom(*mGeneral);
        Fill();
    }

    // The defaults go into the page's copies and controls; the group's own settings don't change
    // until the page's Save.
    void LoadDefaults() override {
        for (int i = 0; i < kFlagCount; ++i)
            mFlags[i] = mGeneral->GetBool(kFlagKeys[i], kFlagDefaults[i], true);
        mNudge = mGeneral->GetDouble(u"NudgeDistance", 0.0, true);
        // The shipped layout is applied at once, whatever the dialog's end.
        mGeneral->ClearWindowPositions();
        // The restore takes the shipped layout only when the user's file has none, so the clear
        // has to come first.
        mGeneral->RestoreWindowPositions();
        Fill();
    }

    // Reads the controls rather than mFlags, which doesn't follow the user's clicks. The group's
    // members must be set before SaveGroup is called.
    void Save() override {
        int16_t* flags[kFlagCount] = {&mGeneral->ToolTips,      &mGeneral->ShortCutKeys,
                                      &mGeneral->ToolCursors,   &mGeneral->AutoRegen,
                                      &mGeneral->SaveDlgPos,    &mGeneral->SavePalletPos,
                                      &mGeneral->AxisOnStartup, &mGeneral->AerospaceViewDefs};
        for (int i = 0; i < 6; ++i)
            *flags[i] = IsChecked(kFirstGeneralFlagBox + i) ? 1 : 0;
        *flags[6] = IsChecked(kAxisBox) ? 1 : 0;
        *flags[7] = mAerospace && mAerospace->IsChecked() ? 1 : 0;
        double value = 0.0;
        if (DialogControl* edit = FindControl(kNudgeEdit))
            edit->GetDouble(&value);
        // The field holds the drawing's unit and the group holds inches: 25.4 typed in a
        // millimetre drawing is stored as 1.0.
        mGeneral->NudgeDistance = UnitToInches(value, GetDrawingUnit());
        SaveGroup();
    }

    void OnEvent(int32_t id, vekEvent& event) override {
        if (id == kSavePositionsNow && event.reason == kEventButtonClick) {
            mGeneral->SaveWindowPositions();
            event.handled = 1;
        }
    }

private:
    void CopyFrom(const GeneralPrefs& g) {
        const int16_t values[kFlagCount] = {g.ToolTips,      g.ShortCutKeys,     g.ToolCursors,
                                            g.AutoRegen,     g.SaveDlgPos,       g.SavePalletPos,
                                            g.AxisOnStartup, g.AerospaceViewDefs};
        for (int i = 0; i < kFlagCount; ++i)
            mFlags[i] = values[i];
        mNudge = g.NudgeDistance;
    }

    void Fill() {
        for (int i = 0; i < 6; ++i)
            SetChecked(kFirstGeneralFlagBox + i, mFlags[i] != 0);
        SetChecked(kAxisBox, mFlags[6] != 0);
        // The button to be set is passed first, its partner second.
        if (mStandard && mAerospace)
            mFlags[7] ? CheckRadio(mAerospace, mStandard) : CheckRadio(mStandard, mAerospace);
        // The default number format: the drawing's decimals, trailing zeros trimmed.
        if (DialogControl* edit = FindControl(kNudgeEdit))
            edit->SetDouble(InchesToUnit(mNudge, GetDrawingUnit()), 0, -99, -99);
    }

    // Not owned: the group passes itself in through CreatePage and has to outlive the page.
    GeneralPrefs* mGeneral;
    RadioButton* mStandard = nullptr;
    RadioButton* mAerospace = nullptr;
    // Copies in kFlagKeys order, filled from the group or the defaults and shown by Fill.
    int16_t mFlags[kFlagCount] = {};
    double mNudge = 0.0;
};

} // namespace

// The page enters itself through AddToList in its constructor, so the pointer isn't kept here.
void GeneralPrefs::CreatePage(PreferencesDialog* dialog, PrefsPageList*) {
    new GeneralPrefsPage(dialog, this);
}
