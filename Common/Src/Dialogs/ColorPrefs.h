// The colour preferences (group 10): the foreground and background colours of the drawing windows.
#pragma once

#include "Dialogs/PrefsGroup.h"
#include "Model/RgbColor.h"

class ColorPrefs : public PrefsGroup {
public:
    ColorPrefs();
    void Load() override;
    // Writes the changed colours; a new background repaints the current drawing window.
    void Save() override;
    void CreatePage(PreferencesDialog* dialog, PrefsPageList* pages) override;

    RgbColor foreground{40, 140, 240};  // "Foreground"
    RgbColor background{240, 240, 240}; // "Background"
    RgbColor foregroundWritten;
    RgbColor backgroundWritten;
};
