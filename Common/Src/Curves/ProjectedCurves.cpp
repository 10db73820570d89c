// Curves that a projection made from a source curve.
#include "Curves/ProjectedCurves.h"

// Minimal until projected curves are oriented like their source: they keep the kernel's direction.
int16_t OrientProjectedCurve(DrawingEntity*, DrawingEntity*, int16_t) {
    return 0;
}
