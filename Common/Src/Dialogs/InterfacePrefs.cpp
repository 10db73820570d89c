// The interface preferences.
#include "Dialogs/InterfacePrefs.h"

#include "Foundation/StringTable.h"

InterfacePrefs::InterfacePrefs()
    : PrefsGroup(1, 20, StringRef(2634).GetString(), StringRef(4924).GetString()) {
    Load();
}

// Minimal until the interface preferences are built: reads the keys with their defaults; the page and
// the writes will follow.
void InterfacePrefs::Load() {
    OpenDelay = GetULong(u"OpenDelay", 0, false);
    CollapseDelay = GetULong(u"CollapseDelay", 0, false);
    GetColor(u"PseudoWhite", RgbColor{150, 150, 150}, PseudoWhite, false);
    GetColor(u"PseudoBlack", RgbColor{120, 120, 120}, PseudoBlack, false);
    ReverseZoom = GetBool(u"ReverseZoom", 0, false);
    UseSmallIcons = GetBool(u"UseSmallIcons", 0, false);
    UseSmallCursors = GetBool(u"UseSmallCursors", 1, false);
    GetString(u"Skin", u"sys", Skin, false);
}
