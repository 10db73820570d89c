// The selection preferences (group 16): pick box, highlight and fence colours, ambiguity popup.
#pragma once

#include "Dialogs/PrefsGroup.h"
#include "Model/RgbColor.h"

class SelectionPrefs : public PrefsGroup {
public:
    SelectionPrefs();
    void Load() override;
    // Writes every key, changed or not.
    void Save() override;
    void CreatePage(PreferencesDialog* dialog, PrefsPageList* pages) override;

    int16_t pickBoxSize = 8;            // "PickBoxSize"
    RgbColor selectColor{255, 0, 0};    // "SelectColor"
    int16_t ambiguityPopup = 1;         // "AmbPopup"
    int16_t entireExtents = 1;          // "EntireExtents"
    RgbColor fenceColor{102, 128, 255}; // "FenceColor"
    uint16_t fenceTransparency = 80;    // "FenceTransPct", 10 to 90
};
