// The command loops of the curve tool families: each reads the current tool of its palette and runs it
// until another command is chosen.
#pragma once

#include <cstdint>

class DrawingEntity;

void PointTool();
void LineTool();
void ArcTool();
void CircleTool();
void ConicTool();
void EllipseTool();
void SplineTool();
void TrimTool();

// Set while the line, circle, arc, ellipse and trim commands run.
extern uint8_t gCurveToolRunning;
// The construction subtype of the running circle or arc method; 0 while none runs.
extern uint8_t gCircleSubtype;
// The last circle or arc the common finish added to the drawing.
extern DrawingEntity* gLastCircle;
// The ellipse palette's current tool, stored by the ellipse command before each method.
extern int16_t gEllipseMethod;

// The common finish of the circle and arc methods: the entity gets the current line attributes, goes
// into the drawing and onto the prompt bar, and is recorded as one undo step. 1 when it was added; 0 for
// none or one without defining points, which is left to the caller.
int16_t CircleTool_CreateCircle(DrawingEntity* entity);
