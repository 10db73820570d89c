// The selection-mask palette.
#include "Tools/SelectMask.h"

// Minimal until the selection-mask palette is built: it will refresh its kind and layer lists.
void SelectMaskNotify(int) {}
