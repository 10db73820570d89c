// Curve services.
#include "Curves/CurveServices.h"

// Minimal until the curve entities are built: it will compare edge ids and geometry of the curves.
DrawingEntity* FindMatchingCurve(DrawingEntity*, const DynArray*) {
    return nullptr;
}

// Minimal until the curve entities are built: it will call the curve's CurveEntity::WriteEdgeId.
void WriteCurveEdgeId(DrawingEntity*, FILE*, int16_t, int) {}

// Minimal until the curve entities are built: it will call the curve's CurveEntity::ReadEdgeId.
bool ReadCurveEdgeId(DrawingEntity*, FILE*, int16_t) {
    return true;
}
