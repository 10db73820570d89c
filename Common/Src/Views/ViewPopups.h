// The view palettes of the main tool bar and its display-mode cells.
#pragma once

#include <cstdint>

// A click on a display-mode cell of the main tool bar (33 to 38), or the negated cell for a double
// click; other cells are ignored.
void OnDisplayModeCell(int16_t cell);
// Builds the "Dynamic View Popup" and the "View Popup" and attaches them to cells 31 and 32 of the main
// tool bar; once, after the main tool bar exists.
void BuildViewPopups();
