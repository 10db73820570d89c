// Curve geometry services.
#include "Curves/CurveGeometry.h"

#include "Foundation/Vec3.h"

// Minimal until the curve geometry services are built: it will fit the plane through the curve.
int16_t GetCurvePlane(DrawingEntity*, Vec3* normal, Vec3* origin) {
    if (normal)
        *normal = Vec3{0, 0, 1};
    if (origin)
        *origin = Vec3{0, 0, 0};
    return 0;
}

// Minimal until the curve geometry services are built: it will slice the curve's wire with the plane.
int16_t CurvePlaneCrossings(DrawingEntity*, const Vec3&, const Vec3&, Vec3*, int16_t* count) {
    if (count)
        *count = 0;
    return 0;
}

// Minimal until curve subdivision is built: it will sample the curve and fit the projected points.
CurveEntity* ProjectCurveBySampling(DrawingEntity*, const Vec3&, const Vec3&) {
    return nullptr;
}
