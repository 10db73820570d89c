// The current fill of new polygons.
#pragma once

#include <cstdint>

extern uint8_t gCurrentFillPattern;
extern uint8_t gFillOn;

// Sets the current fill pattern; pattern 0 switches the fill off.
void SetCurrentFillPattern(int pattern);

class DrawingEntity;
struct RgbColor;
// A polygon's fill pattern and fill colour.
void SetPolygonFillPattern(DrawingEntity* polygon, int pattern);
void SetPolygonFillColor(DrawingEntity* polygon, const RgbColor& color);
