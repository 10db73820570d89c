// The hooks the start-up installs in the application state: zooming by a rectangle while Ctrl is held,
// and a double click in a palette window.
#pragma once

class PopupPalette;

// The Ctrl-key hook: while the click and box zoom runs, holding Ctrl reverses its direction (see
// OnZoomCtrlKey).
int CtrlZoomHook(int down);
// The palette-window hook: a double click in a palette window marks the palette as clicked again (its
// current value becomes 1, which the tool that reads it takes as a double click) and calls its click
// callback with 1. Answers 1 when a palette was given.
int PaletteWindowHook(void* palette);
