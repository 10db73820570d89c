// Popup tool palettes.
#pragma once

#include "Foundation/String.h"

#include <cstdint>

class WindowRecord;

class PopupPalette {
public:
    bool IsShown() const;
    // Mode 2 redraws the palette in place after its selection changed.
    static void Show(PopupPalette* palette, int mode, int x, int y);

    int16_t selectedCell = 0;
    // The window's rectangle and size, the cells and their buttons, as the layout code reads them.
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    int32_t width = 0, height = 0;
    int16_t columns = 0, rows = 0;
    int16_t buttonWidth = 0, buttonHeight = 0;
    int16_t cellCount = 0;
    int16_t windowNumber = -1;
    int16_t paletteNumber = 0; // the registered number (250 fill colour, 251 pen colour)
    int16_t displayed = 0;
    String name; // the palette's name, the key of its position
};

// Palette events: code 2 hides the palette with that number (-1 every palette) and clears its
// displayed flag, code 3 shows it at x, y.
void HandlePaletteEvent(int number, int x, int y, int code);

// The keys of a palette or trackball window in the section of the file: its name = left, top and the
// name + "Displayed"; Load places the window from them, `flipped` telling whether its orientation
// changed.
void SavePaletteWindowState(WindowRecord* window, const char16_t* file, const char16_t* section);
void LoadPaletteWindowState(WindowRecord* window, const char16_t* file, const char16_t* section,
                            bool* flipped);

// Whether the palette with that id exists (250 fill colour, 251 pen colour).
bool FindPopupPalette(int id, PopupPalette** out);
// Hides the palette tooltip (before a popup menu is shown).
void HideHoverTip();

// Snaps a small window being dragged (top-left x, y in screen pixels) to the edges of the shown palettes,
// the trackball and side windows and the screen; `edge` receives which edges met (0 none).
void SnapWindowToPalettes(int32_t window, int32_t* x, int32_t* y, int32_t width, int32_t height,
                          int16_t* edge);

// Places a tooltip of the size near the screen point: its top-left corner 6 pixels right of and 16 below
// the point; left of the point when it would cross the usable screen area's right edge, above it when it
// would cross the bottom edge.
void PlaceTooltipRect(int32_t x, int32_t y, int32_t width, int32_t height, int32_t* left, int32_t* top);
