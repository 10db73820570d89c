// The selection preferences.
#include "Dialogs/SelectionPrefs.h"

#include "Foundation/IniFile.h"
#include "Foundation/StringTable.h"

SelectionPrefs::SelectionPrefs() : PrefsGroup(1, 16, StringRef(3505).GetString(), kPrefsVendorName) {
    Load();
}

void SelectionPrefs::Load() {
    pickBoxSize = GetShort(u"PickBoxSize", 8, false);
    GetColor(u"SelectColor", RgbColor{255, 0, 0}, selectColor, false);
    ambiguityPopup = GetBool(u"AmbPopup", 1, false);
    entireExtents = GetBool(u"EntireExtents", 1, false);
    GetColor(u"FenceColor", RgbColor{102, 128, 255}, fenceColor, false);
    fenceTransparency = GetUShort(u"FenceTransPct", 80, false);
    if (fenceTransparency < 10)
        fenceTransparency = 10;
    if (fenceTransparency > 90)
        fenceTransparency = 90;
}

void SelectionPrefs::Save() {
    WriteVersion();
    const String path = GetUserFilePath();
    const char16_t* section = mGroupName.Text();
    IniPutColor(section, u"SelectColor", selectColor.red, selectColor.green, selectColor.blue, path.Text());
    IniPutBool(section, u"AmbPopup", ambiguityPopup != 0, path.Text());
    IniPutBool(section, u"EntireExtents", entireExtents != 0, path.Text());
    IniPutShort(section, u"PickBoxSize", pickBoxSize, path.Text());
    IniPutColor(section, u"FenceColor", fenceColor.red, fenceColor.green, fenceColor.blue, path.Text());
    IniPutUShort(section, u"FenceTransPct", fenceTransparency, path.Text());
}
