// The degree and knot changes that curve and surface tools ask of deformable modelling, each handing
// back a new entity and leaving the old one as it is.
#pragma once

#include <cstdint>

class CurveEntity;
class DrawingEntity;
class SurfaceEntity;

// A new curve of one higher degree (a kernel NURB curve whenever the raised edge gives NURB data), not in
// the drawing; `result` is null unless the answer is 1.
int16_t ElevateCurveDegree(DrawingEntity* curve, CurveEntity** result);
// A new surface of subtype 225 whose faces have both degrees raised by one, not in the drawing; `result`
// is null unless the answer is 1.
int16_t ElevateSurfaceDegree(DrawingEntity* surface, SurfaceEntity** result);
// A new surface of subtype 225 with the knot line of constant u (direction 0) or constant v (any other
// direction) at the first face's surface parameter, not in the drawing; nothing for a parameter outside
// the face's range in that direction. `result` is null unless the answer is 1.
int16_t InsertSurfaceKnotLine(DrawingEntity* surface, int16_t direction, double parameter,
                              SurfaceEntity** result);
