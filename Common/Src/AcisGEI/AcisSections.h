// Sections and intersections of bodies and swept curves, as new curve entities.
#pragma once

#include <cstdint>

class CurveEntity;
class DrawingEntity;
class DynArray;

// The curves where the plane through the point with the normal cuts the entity's body, appended to the
// list (the caller owns them); the body is left as it was. 1 when the cut was made.
int16_t AcisPlanarSection(DrawingEntity* entity, const double point[3], const double normal[3],
                          DynArray* curves);
// The curve where the sheets swept from the two curves along their directions meet (the first piece of
// their intersection), not in the drawing; 1 with it in `out`.
int16_t AcisIntersectSweptCurves(DrawingEntity* first, DrawingEntity* second, const double firstDirection[3],
                                 const double secondDirection[3], CurveEntity** out);
