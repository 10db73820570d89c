// The selection-mask palette.
#include "Tools/SelectMask.h"

// Minimal until the selection-mask palette is built: it will refresh its kind and layer lists and
// save and restore its open state.
void SelectMaskNotify(int32_t) {}

// Minimal until the selection mask palette is built: it will refresh the mask's entity kinds.
void RefreshSelectionMask(int32_t) {}

// Minimal until the selection mask palette is built: it will open or close the palette.
void OpenSelectMask(int32_t) {}
