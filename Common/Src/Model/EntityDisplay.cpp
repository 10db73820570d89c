// Drawing of entities: the display, draw, vertex-handle and frame-axes slots of the entity base.
#include "Model/DrawingEntity.h"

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
