// The current fill of new polygons.
#include "Drafting/PolygonFill.h"

uint8_t gCurrentFillPattern = 0;
uint8_t gFillOn = 0;

// Minimal until polygons are built: it will also update the fill-pattern popup and menu.
void SetCurrentFillPattern(int pattern) {
    gCurrentFillPattern = uint8_t(pattern);
    gFillOn = pattern != 0;
}

// Minimal until the polygon entity is built: it will store the polygon's fill pattern.
void SetPolygonFillPattern(DrawingEntity*, int) {}

// Minimal until the polygon entity is built: it will store the polygon's fill colour and its index.
void SetPolygonFillColor(DrawingEntity*, const RgbColor&) {}
