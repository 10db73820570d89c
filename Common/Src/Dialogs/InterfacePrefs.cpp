// The interface preferences.
#include "Dialogs/InterfacePrefs.h"

#include "Dialogs/PreferencesDialog.h"
#include "Foundation/IniFile.h"
#include "Foundation/StringTable.h"
#include "Platform/SysAlerts.h"
#include "UserIo/CheckBoxes.h"
#include "UserIo/SysObject.h"
#include "Views/ViewRecord.h"

// Keeps a group of interface settings in step with the user's settings file and offers a
// preferences page to edit them. Construction loads the values at once, and Load also copies them
// into `written`, against which Save compares the live values so that only changed keys go to the
// file. The page works on its own copy, mValues, and the group's values change only when the page
// is saved. Loading the defaults therefore alters the page alone until a Save follows.
InterfacePrefs::InterfacePrefs()
    : PrefsGroup(1, 20, StringRef(2634).GetString(), StringRef(4924).GetString()) {
    Skin.Clear();
    Load();
}

// The fallback for each key comes from a default-constructed InterfaceValues, so the built-in
// defaults stand only in the member initialisers. `out` may be the group itself, as in Load, or
// the page's working copy.
void InterfacePrefs::Read(InterfaceValues& out, bool systemOnly) {
    const InterfaceValues defaults;
    out.OpenDelay = GetULong(u"OpenDelay", defaults.OpenDelay, systemOnly);
    out.CollapseDelay = GetULong(u"CollapseDelay", defaults.CollapseDelay, systemOnly);
    GetColor(u"PseudoWhite", defaults.PseudoWhite, out.PseudoWhite, systemOnly);
    GetColor(u"PseudoBlack", defaults.PseudoBlack, out.PseudoBlack, systemOnly);
    out.ReverseZoom = GetBool(u"ReverseZoom", defaults.ReverseZoom, systemOnly);
    out.UseSmallIcons = GetBool(u"UseSmallIcons", defaults.UseSmallIcons, systemOnly);
    out.UseSmallCursors = GetBool(u"UseSmallCursors", defaults.UseSmallCursors, systemOnly);
    GetString(u"Skin", defaults.Skin.Text(), out.Skin, systemOnly);
}

void InterfacePrefs::Load() {
    Read(*this, false);
    // Copies only the InterfaceValues part of the group. From here on Save finds no difference
    // until a member is altered.
    written = *this;
}

// The version is written even when no value differs. Each last-written copy is updated together
// with its key, so a second Save without further edits writes no value again.
void InterfacePrefs::Save() {
    WriteVersion();
    const String path = GetUserFilePath();
    const char16_t* section = mGroupName.Text();
    bool colourWritten = false;
    if (OpenDelay != written.OpenDelay) {
        IniPutULong(section, u"OpenDelay", OpenDelay, path.Text());
        written.OpenDelay = OpenDelay;
    }
    if (CollapseDelay != written.CollapseDelay) {
        IniPutULong(section, u"CollapseDelay", CollapseDelay, path.Text());
        written.CollapseDelay = CollapseDelay;
    }
    if (PseudoWhite.Differs(written.PseudoWhite)) {
        IniPutColor(section, u"PseudoWhite", PseudoWhite.red, PseudoWhite.green, PseudoWhite.blue,
                    path.Text());
        written.PseudoWhite = PseudoWhite;
        colourWritten = true;
    }
    if (PseudoBlack.Differs(written.PseudoBlack)) {
        IniPutColor(section, u"PseudoBlack", PseudoBlack.red, PseudoBlack.green, PseudoBlack.blue,
                    path.Text());
        written.PseudoBlack = PseudoBlack;
        colourWritten = true;
    }
    // `copy` refers to a member of `written`, so one call both compares the flag and brings its
    // last-written copy up to date.
    auto flag = [&](const char16_t* key, int16_t value, int16_t& copy) {
        if (value == copy)
            return;
        IniPutBool(section, key, value != 0, path.Text());
        copy = value;
    };
    flag(u"ReverseZoom", ReverseZoom, written.ReverseZoom);
    flag(u"UseSmallIcons", UseSmallIcons, written.UseSmallIcons);
    flag(u"UseSmallCursors", UseSmallCursors, written.UseSmallCursors);
    if (!Skin.Equals(written.Skin)) {
        IniPutString(section, u"Skin", Skin.Text(), path.Text());
        written.Skin = Skin;
    }
    // One redraw serves both colours, and it comes after all keys are done. The other settings
    // cause none, and without a current view there is nothing to redraw.
    if (colourWritten && gCurrentView)
        gCurrentView->ViewCommand(kRedrawView);
}

namespace {

constexpr int32_t kOpenDelay = 1101;
constexpr int32_t kCollapseDelay = 1103;
constexpr int32_t kSmallIcons = 1106;
constexpr int32_t kReverseZoom = 1108;

// The interface page: the collapse delays, the icon size and the wheel direction.
class InterfacePrefsPage : public PrefsPage {
public:
    InterfacePrefsPage(PreferencesDialog* dialog, InterfacePrefs* group)
        : PrefsPage(dialog, group, 0), mUi(group) {
        AddToList();
        AddGroupBox(StringRef(5319).GetString().Text(), IntRect{0, 0, 220, 80});
        AddLabel(1100, StringRef(5320).GetString().Text(), IntRect{8, 22, 140, 35});
        AddEdit(kOpenDelay, IntRect{144, 18, 210, 39});
        AddLabel(1102, StringRef(5321).GetString().Text(), IntRect{8, 50, 140, 63});
        AddEdit(kCollapseDelay, IntRect{144, 46, 210, 67});
        if (DialogControl* box = AddCheckBox(kSmallIcons, 5325, IntRect{8, 92, 210, 105}))
            box->SetTipText(StringRef(5324).GetString().Text(), 0);
        if (DialogControl* box = AddCheckBox(kReverseZoom, 5647, IntRect{8, 116, 210, 129}))
            box->SetTipText(StringRef(5324).GetString().Text(), 0);
        // Must come last: Fill looks the controls up by id, so they have to be added before it
        // runs.
        Revert();
    }

    // Takes the group's values in memory, not those in the file, and so drops whatever was typed
    // since the last save.
    void Revert() override {
        mValues = *mUi;
        Fill();
    }
    void LoadDefaults() override {
        mUi->Read(mValues, true);
        Fill();
    }
    void Save() override {
        uint32_t delay = 0;
        bool negative = false;
        // The group takes the delay only when the edit exists and GetULong accepts its text;
        // otherwise it keeps the value it had.
        if (DialogControl* edit = FindControl(kOpenDelay); edit && edit->GetULong(&delay, true, &negative))
            mUi->OpenDelay = delay;
        if (DialogControl* edit = FindControl(kCollapseDelay);
            edit && edit->GetULong(&delay, true, &negative))
            mUi->CollapseDelay = delay;
        // The page has no controls for the two colours, so they come from the working copy, where
        // LoadDefaults may have replaced them.
        mUi->PseudoWhite = mValues.PseudoWhite;
        mUi->PseudoBlack = mValues.PseudoBlack;
        mUi->ReverseZoom = IsChecked(kReverseZoom) ? 1 : 0;
        const int16_t smallIcons = IsChecked(kSmallIcons) ? 1 : 0;
        // Compared before the assignment below, which would otherwise hide the change and suppress
        // the message.
        const bool iconsChanged = smallIcons != mUi->UseSmallIcons;
        mUi->UseSmallIcons = smallIcons;
        // The tool bars take the new size at the next start.
        if (iconsChanged)
            SYS_Alert(1, StringRef(5328).GetString().Text(), StringRef(2634).GetString().Text());
        SaveGroup();
    }

private:
    void Fill() {
        if (DialogControl* edit = FindControl(kOpenDelay))
            edit->SetTextULong(mValues.OpenDelay);
        if (DialogControl* edit = FindControl(kCollapseDelay))
            edit->SetTextULong(mValues.CollapseDelay);
        SetChecked(kSmallIcons, mValues.UseSmallIcons != 0);
        SetChecked(kReverseZoom, mValues.ReverseZoom != 0);
    }

    InterfacePrefs* mUi;
    InterfaceValues mValues;
};

} // namespace

void InterfacePrefs::CreatePage(PreferencesDialog* dialog, PrefsPageList*) {
    new InterfacePrefsPage(dialog, this);
}
