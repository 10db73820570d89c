// The general preferences' keys and the axis state.
#include "Dialogs/GeneralPrefs.h"

#include "Foundation/IniFile.h"
#include "Foundation/StringTable.h"
#include "Shell/MenuBar.h"
#include "Views/NamedViews.h"
#include "Views/ViewRecord.h"

namespace {

constexpr const char16_t* kFlagKeys[8] = {u"ToolTips",      u"ShortCutKeys",     u"ToolCursors",
                                          u"AutoRegen",     u"SaveDlgPos",       u"SavePalletPos",
                                          u"AxisOnStartup", u"AerospaceViewDefs"};
constexpr int16_t kFlagDefaults[8] = {1, 1, 1, 1, 1, 1, 1, 0};
// The View menu's axis item.
constexpr int kAxisItem = 31;

} // namespace

GeneralPrefs::GeneralPrefs() : PrefsGroup(1, 14, StringRef(3502).GetString(), kPrefsVendorName) {
    Load();
}

void GeneralPrefs::Load() {
    int16_t* flags[8] = {&ToolTips,   &ShortCutKeys,  &ToolCursors,   &AutoRegen,
                         &SaveDlgPos, &SavePalletPos, &AxisOnStartup, &AerospaceViewDefs};
    for (int i = 0; i < 8; ++i) {
        *flags[i] = GetBool(kFlagKeys[i], kFlagDefaults[i], false);
        mWritten[i] = *flags[i];
    }
    NudgeDistance = GetDouble(u"NudgeDistance", 0.0, false);
    mNudgeDistanceWritten = NudgeDistance;
    SetAxisDisplayed(AxisOnStartup);
}

void GeneralPrefs::Save() {
    WriteVersion();
    String path;
    GetUserFile(path);
    int16_t* flags[8] = {&ToolTips,   &ShortCutKeys,  &ToolCursors,   &AutoRegen,
                         &SaveDlgPos, &SavePalletPos, &AxisOnStartup, &AerospaceViewDefs};
    for (int i = 0; i < 8; ++i) {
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

void GeneralPrefs::OnQuit() {
    if (SavePalletPos)
        SaveWindowPositions();
}

void GeneralPrefs::SetAxisDisplayed(int16_t on) {
    axisDisplayed = on;
    if (gMainMenuBar)
        gMainMenuBar->CheckItem(kViewMenuGroup, kAxisItem, on != 0);
}
