// The drawing's dimension settings.
#include "Drafting/DimensionSettings.h"

// Minimal until dimensions are built: it will re-format the drawing's dimensions for the new unit.
void RefreshDimensionsForUnits() {}
