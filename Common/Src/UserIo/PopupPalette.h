// Popup tool palettes.
#pragma once

#include <cstdint>

class PopupPalette {
public:
    bool IsShown() const;
    // Mode 2 redraws the palette in place after its selection changed.
    static void Show(PopupPalette* palette, int mode, int x, int y);

    int16_t selectedCell = 0;
};

// Whether the palette with that id exists (250 fill colour, 251 pen colour).
bool FindPopupPalette(int id, PopupPalette** out);
