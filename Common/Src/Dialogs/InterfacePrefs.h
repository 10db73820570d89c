// The interface preferences (group 20): collapse delays, icon and cursor sizes, wheel direction, the
// shaded display's stand-ins for white and black, and the skin.
#pragma once

#include "Dialogs/PrefsGroup.h"
#include "Model/RgbColor.h"

class InterfacePrefs : public PrefsGroup {
public:
    InterfacePrefs();
    void Load() override;

    uint32_t OpenDelay = 0;     // tenths of a second
    uint32_t CollapseDelay = 0; // tenths of a second
    int16_t UseSmallIcons = 0;
    int16_t ReverseZoom = 0;
    int16_t UseSmallCursors = 1;
    RgbColor PseudoWhite{150, 150, 150};
    RgbColor PseudoBlack{120, 120, 120};
    String Skin = u"sys"; // the current skin's folder under the skins folder
};
