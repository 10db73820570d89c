// The cross-hatch palette: the hatch pattern and style of the selection or of new hatches.
#pragma once

// Re-synchronises the palette with the selection (0: as with nothing selected).
void UpdateCrossHatchPalette(int mode);
