// The selection-mask palette.
#include "Tools/SelectionMask.h"

// Minimal until the selection-mask palette is built: it will save and restore its open state.
void SelectMaskNotify(int32_t) {}
