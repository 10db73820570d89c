// The colour preferences.
#include "Dialogs/ColorPrefs.h"

#include "Foundation/IniFile.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Platform/SysDraw.h"
#include "Platform/SysWindowNumbers.h"

ColorPrefs::ColorPrefs() : PrefsGroup(1, 10, StringRef(3497).GetString(), kPrefsVendorName) {
    Load();
}

void ColorPrefs::Load() {
    GetColor(u"Foreground", RgbColor{40, 140, 240}, foreground, false);
    GetColor(u"Background", RgbColor{240, 240, 240}, background, false);
    foregroundWritten = foreground;
    backgroundWritten = background;
}

void ColorPrefs::Save() {
    WriteVersion();
    const String path = GetUserFilePath();
    if (path.IsEmpty() || mGroupName.IsEmpty())
        return;
    if (foreground.Differs(foregroundWritten)) {
        IniPutColor(mGroupName.Text(), u"Foreground", foreground.red, foreground.green, foreground.blue,
                    path.Text());
        foregroundWritten = foreground;
    }
    if (background.Differs(backgroundWritten)) {
        IniPutColor(mGroupName.Text(), u"Background", background.red, background.green, background.blue,
                    path.Text());
        backgroundWritten = background;
        // The current drawing window takes the new background at once.
        if (gAppState && gAppState->currentWindow >= 0) {
            const int16_t window = gAppState->currentWindow;
            SYS_SetWindowBackColor(window, background);
            // Right below left: the whole client area.
            SYS_InvalidateWindowRect(window, 1, 0, 0, 0);
        }
    }
}
