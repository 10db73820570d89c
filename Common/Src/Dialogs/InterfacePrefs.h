// The interface preferences (group 20): collapse delays, icon and cursor sizes, wheel direction, the
// shaded display's stand-ins for white and black, and the skin.
#pragma once

#include "Dialogs/PrefsGroup.h"
#include "Model/RgbColor.h"

#include <cstdint>

// The eight stored values of the interface group.
struct InterfaceValues {
    uint32_t OpenDelay = 0;     // tenths of a second
    uint32_t CollapseDelay = 0; // tenths of a second
    int16_t UseSmallIcons = 0;
    int16_t ReverseZoom = 0;
    int16_t UseSmallCursors = 1;
    RgbColor PseudoWhite{150, 150, 150};
    RgbColor PseudoBlack{120, 120, 120};
    String Skin = u"sys"; // the current skin's folder under the skins folder
};

class InterfacePrefs : public PrefsGroup, public InterfaceValues {
public:
    InterfacePrefs();
    void Load() override;
    // Writes the changed keys; a changed colour redraws the current view.
    void Save() override;
    void CreatePage(PreferencesDialog* dialog, PrefsPageList* pages) override;
    // The eight keys with the built-in defaults (systemOnly: the shipped settings).
    void Read(InterfaceValues& out, bool systemOnly);

    InterfaceValues written; // last-written copies
};
