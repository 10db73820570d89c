// Drawing of entities: the display, draw, vertex-handle and frame-axes slots of the entity base.
#include "Model/DrawingEntity.h"

#include "Views/ViewRecord.h"

#include <cmath>

// Minimal until entity display is built: it will invalidate or draw the entity in the current window.
void DrawingEntity::Display(int) {}

// Minimal until entity display is built: it will draw the float or point polyline with the entity's pen.
void DrawingEntity::Draw(int) {}

// Minimal until entity display is built: it will draw a diamond at every point for types 2 and 4.
int DrawingEntity::DrawVertexHandles(int, int) {
    return 0;
}

// Minimal until entity display is built: it will draw the axes of the attached frame.
void DrawingEntity::DrawFrameAxes(int) {}

double GetFrameAxisLength() {
    if (!gCurrentView)
        return 0.0;
    const double width = std::fabs(gCurrentView->viewMax.x - gCurrentView->viewMin.x);
    const double height = std::fabs(gCurrentView->viewMax.y - gCurrentView->viewMin.y);
    return 0.095 * std::fmin(width, height);
}
