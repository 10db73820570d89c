// The cross-hatch palette.
#include "Drafting/HatchPalette.h"

// Minimal until the cross-hatch palette is built: it will show the pattern of the selected hatches.
void UpdateCrossHatchPalette(int) {}

// Minimal until the cross-hatch palette is built: it will open the palette, hatch or close it.
int32_t OnHatchCommand(int16_t) {
    return 1;
}
