// The drawing's dimension settings.
#include "Drafting/DimensionSettings.h"

// Minimal until dimensions are built: it will re-format the drawing's dimensions for the new unit.
void RefreshDimensionsForUnits() {}

// Minimal until dimensions are built: it will rebuild the dimension's values from its new points.
void UpdateDimensionFromPoints(DrawingEntity*) {}
