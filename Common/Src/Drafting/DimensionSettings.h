// The drawing's dimension settings.
#pragma once

class DrawingEntity;

// Brings the dimension settings up to date with a changed drawing unit, re-formats and redraws the
// drawing's dimensions and records the new unit in the settings.
void RefreshDimensionsForUnits();
// A dimension whose points were replaced rebuilds its own geometry from them.
void UpdateDimensionFromPoints(DrawingEntity* dimension);
