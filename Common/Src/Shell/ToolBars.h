// The tool bars built at start-up: the main tool bar with its flyout palettes, the default pen, the
// work-plane menu and the modelling kernel's start.
#pragma once

#include <cstdint>

class PopupPalette;

// The bottom edge of the main tool bar's button rows; the view palettes are placed below it.
extern int16_t gToolBarBottom;

// Called once by the start-up sequence.
void BuildToolBars();
// Creates the main tool bar ("ToolBar Popup", palette 100) and registers it; false when it could not be.
bool BuildMainToolBar();
// The main tool bar's click hook: display-mode cells go to their handler, the logo cell opens the
// Preferences (right button: a menu of Preferences and the shortcut manager; Ctrl: the shortcut manager).
void OnToolBarClick(PopupPalette* palette, int16_t flag);
// The main tool bar's paint hook: a separator line across each gap between groups of buttons.
void DrawToolBarSeparators(PopupPalette* palette);
