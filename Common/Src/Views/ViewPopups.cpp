// The view palettes of the main tool bar and its display-mode cells.
#include "Views/ViewPopups.h"

// Minimal until the display-mode cells are built: it will set the display mode or perspective of the
// cell, or open View Info or Shade Options for a double click.
void OnDisplayModeCell(int16_t) {}

// Minimal until the view palettes are built: it will build the pan, zoom and rotate palette and the zoom
// in and out palette below the main tool bar.
void BuildViewPopups() {}
