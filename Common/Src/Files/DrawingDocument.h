// Releasing the current drawing when its window closes: the save question, then the drawing's objects.
#pragma once

// Asks whether to save a modified drawing (Yes saves, No discards, Cancel keeps it), then frees the
// current drawing's undo list, entities, layers, views and coordinate system. False when the drawing is
// kept: the user cancelled or the save failed.
bool CloseDrawing();
