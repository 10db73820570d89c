// The selection preferences.
#include "Dialogs/SelectionPrefs.h"

#include "Foundation/StringTable.h"

SelectionPrefs::SelectionPrefs() : PrefsGroup(1, 16, StringRef(3505).GetString(), kPrefsVendorName) {
    Load();
}

// Minimal until the selection preferences are built: reads the keys with their defaults; the page and
// the writes will follow.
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
