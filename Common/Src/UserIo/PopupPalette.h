// Popup tool palettes and the named-colour table that the colour palettes show.
#pragma once

#include <cstdint>

struct RgbColor;

class PopupPalette {
public:
    bool IsShown() const;
    // Mode 2 redraws the palette in place after its selection changed.
    static void Show(PopupPalette* palette, int mode, int x, int y);

    int16_t selectedCell = 0;
};

// Whether the palette with that id exists (250 fill colour, 251 pen colour).
bool FindPopupPalette(int id, PopupPalette** out);

class NamedColorTable {
public:
    // The entry whose colour equals `color` exactly, else notFound.
    static int FindRGB(const RgbColor& color, int notFound, int flags);
};
