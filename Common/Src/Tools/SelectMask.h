// The selection-mask palette, which limits picking to chosen entity kinds, told of changes to the
// drawing, its layers and the frame's layout.
#pragma once

#include <cstdint>

// 7 after an undo group or a drawing change; the layer tree sends 2, 10, 7 or 15; 32 saves whether
// the palette is open; 16 reopens it at start-up when it was.
void SelectMaskNotify(int32_t code);
// Brings the selection mask's filter up to date with the current drawing (mode 0 from the main loop).
void RefreshSelectionMask(int32_t mode);
// Opens (1) or closes (0) the selection mask palette.
void OpenSelectMask(int32_t open);
