// The drawing's dimensions and the drawing unit: what changes when the unit changes or a drawing is read.
#pragma once

class DrawingEntity;

// After the drawing unit changed: refreshes the dimension menus, brings the drawing's dimensions to the
// new unit and makes it the unit of new dimensions.
void OnDrawingUnitChanged();
// Every dimension that shows its measured length (not angles, not typed values) takes the drawing's
// unit and is regenerated from its own points.
void AdoptDrawingUnit();
// The dimensions after `after` (all of them when null) whose unit differs from the drawing's get their
// value written in the drawing's unit; the drawing reader calls it with the last entity it had before.
void ConvertDimensionTexts(DrawingEntity* after);
// A dimension whose points were replaced rebuilds its own geometry from them.
void UpdateDimensionFromPoints(DrawingEntity* dimension);
