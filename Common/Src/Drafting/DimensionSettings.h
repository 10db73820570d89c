// The drawing's dimension settings.
#pragma once

// Brings the dimension settings up to date with a changed drawing unit, re-formats and redraws the
// drawing's dimensions and records the new unit in the settings.
void RefreshDimensionsForUnits();
