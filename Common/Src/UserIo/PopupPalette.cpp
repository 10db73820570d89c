// Popup palettes.
#include "UserIo/PopupPalette.h"

#include "Foundation/IniFile.h"
#include "Platform/SysWindows.h"
#include "Platform/WindowRecord.h"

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

// Minimal until popup palettes are built: it will hide or show the registered palettes' windows.
void HandlePaletteEvent(int, int, int, int) {}

// Minimal until popup palettes are built: the position and the displayed flag of a palette window;
// the collapse and flip keys will follow.
void SavePaletteWindowState(WindowRecord* window, const char16_t* file, const char16_t* section) {
    if (!window || !window->palette)
        return;
    const PopupPalette& palette = *window->palette;
    IniPutPair(section, palette.name.Text(), palette.left, palette.top, file);
    IniPutBool(section, (palette.name + u"Displayed").Text(), palette.displayed != 0, file);
}

// Minimal until popup palettes are built (see SavePaletteWindowState).
void LoadPaletteWindowState(WindowRecord* window, const char16_t* file, const char16_t* section,
                            bool* flipped) {
    if (flipped)
        *flipped = false;
    if (!window || !window->palette)
        return;
    PopupPalette& palette = *window->palette;
    int32_t x, y;
    if (!IniGetPair(section, palette.name.Text(), &x, &y, file))
        return;
    palette.left = x;
    palette.top = y;
    palette.displayed = IniGetBool(section, (palette.name + u"Displayed").Text(), 1, file) ? 1 : 0;
}

// Minimal until popup palettes are built: it will snap the rectangle to the palettes' and the screen's
// edges; here the window stays where it is dragged.
void SnapWindowToPalettes(int32_t, int32_t*, int32_t*, int32_t, int32_t, int16_t* edge) {
    if (edge)
        *edge = 0;
}

void PlaceTooltipRect(int32_t x, int32_t y, int32_t width, int32_t height, int32_t* left, int32_t* top) {
    int32_t areaLeft = 0, areaTop = 0, areaRight = 0, areaBottom = 0;
    int16_t flag = 0;
    SYS_GetScreenArea(&areaLeft, &areaTop, &areaRight, &areaBottom, &flag, 1);
    *left = x + 6;
    *top = y + 16;
    if (*left + width > areaRight)
        *left = x - width;
    if (*top + height > areaBottom)
        *top = y - height;
}

// Minimal until palette tooltips are built: it will hide the tooltip window.
void HideHoverTip() {}
