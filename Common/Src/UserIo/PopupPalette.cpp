// Popup palettes.
#include "UserIo/PopupPalette.h"

// Minimal until popup palettes are built: it will answer the palette window's visibility.
bool PopupPalette::IsShown() const {
    return false;
}

// Minimal until popup palettes are built: it will redraw the palette.
void PopupPalette::Show(PopupPalette*, int, int, int) {}

// Minimal until popup palettes are built: it will look the id up in the palette registry.
bool FindPopupPalette(int, PopupPalette** out) {
    if (out)
        *out = nullptr;
    return false;
}
