// The colour preferences.
#include "Dialogs/ColorPrefs.h"

#include "Foundation/IniFile.h"
#include "Foundation/StringTable.h"

ColorPrefs::ColorPrefs() : PrefsGroup(1, 10, StringRef(3497).GetString(), kPrefsVendorName) {
    Load();
}

// Minimal until the colour preferences are built: reads the two colours; the page and the repaint of
// the window background after a change will follow.
void ColorPrefs::Load() {
    GetColor(u"Foreground", RgbColor{40, 140, 240}, foreground, false);
    GetColor(u"Background", RgbColor{240, 240, 240}, background, false);
    foregroundWritten = foreground;
    backgroundWritten = background;
}

// Minimal until the colour preferences are built: writes the changed colours.
void ColorPrefs::Save() {
    WriteVersion();
    const String& path = GetUserFilePath();
    if (foreground.Differs(foregroundWritten)) {
        IniPutColor(mGroupName.Text(), u"Foreground", foreground.red, foreground.green, foreground.blue,
                    path.Text());
        foregroundWritten = foreground;
    }
    if (background.Differs(backgroundWritten)) {
        IniPutColor(mGroupName.Text(), u"Background", background.red, background.green, background.blue,
                    path.Text());
        backgroundWritten = background;
    }
}
