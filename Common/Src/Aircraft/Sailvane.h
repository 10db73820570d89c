// The aircraft-design pack's tool dispatcher.
#pragma once

// Runs the tool of the pack palette's current cell (command group 113): everything deselected first;
// an index outside the palette waits for a command; after the airplane import the airfoil cell is
// current again.
void RunSailvaneTool();
// Forgets the pack's palette and releases the airfoil library at shut-down (the palette manager deletes
// the palette itself).
void DestroySailvanePopup();
