// B-splines through given points.
#include "Curves/CurveFit.h"

// Minimal until B-splines are built: it will fit a B-spline entity through the points; meanwhile none is
// made and callers fall back to a polyline.
void MakeBSplineThroughPoints(const Vec3*, int32_t, int, BSplineEntity** out) {
    if (out)
        *out = nullptr;
}
