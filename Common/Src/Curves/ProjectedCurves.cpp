// Curves that a projection made from a source curve.
#include "Curves/ProjectedCurves.h"

#include "Curves/CurveServices.h"

// A projection comes out of the kernel running either way; it is turned to run the way its source does,
// the same test that matches any two curves' directions.
int16_t OrientProjectedCurve(DrawingEntity* source, DrawingEntity* curve, int16_t flag) {
    return MatchCurveDirection(source, curve, flag);
}
