// The cross-hatch palette: the hatch pattern and style of the selection or of new hatches.
#pragma once

#include <cstdint>

// Re-synchronises the palette with the selection (0: as with nothing selected).
void UpdateCrossHatchPalette(int mode);
// The palette's command entry: 0 opens the palette, 1 hatches the selection with the default pattern,
// 99 closes the palette.
int32_t OnHatchCommand(int16_t code);
