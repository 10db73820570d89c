// The view palettes of the main tool bar (pan, zoom and rotate; zoom in and out) with their tool loops,
// and the display-mode cells of the main tool bar.
#pragma once

#include <cstdint>

class PopupPalette;

// The "Dynamic View Popup" (22) and the "View Popup" (23); null until built or when they could not be.
extern PopupPalette* gDynamicViewPalette;
extern PopupPalette* gViewPalette;
// 1 while a dialog opened from a display-mode cell is up; further such clicks are ignored meanwhile.
extern int16_t gViewDialogBusy;

// A click on a display-mode cell of the main tool bar (33 to 38), or the negated cell for a double
// click; other cells are ignored.
void OnDisplayModeCell(int16_t cell);
// Builds the "Dynamic View Popup" and the "View Popup" and attaches them to cells 31 and 32 of the main
// tool bar; once, after the main tool bar exists.
void BuildViewPopups();
// Switches the window view's perspective and refits it; no redraw.
void TogglePerspective();
// The tool loop of item 31, the "Dynamic View Popup"; returns when a command is chosen.
void DynamicViewTool();
// The tool loop of item 32, the "View Popup"; returns when a command is chosen.
void ViewTool();
