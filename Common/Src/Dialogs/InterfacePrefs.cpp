// The interface preferences.
#include "Dialogs/InterfacePrefs.h"

#include "Foundation/IniFile.h"
#include "Foundation/StringTable.h"
#include "Views/ViewRecord.h"

namespace {

constexpr int kRedrawView = 1000;

} // namespace

InterfacePrefs::InterfacePrefs()
    : PrefsGroup(1, 20, StringRef(2634).GetString(), StringRef(4924).GetString()) {
    Skin.Clear();
    Load();
}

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
    written = *this;
}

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
    if (colourWritten && gCurrentView)
        gCurrentView->ViewCommand(kRedrawView);
}
