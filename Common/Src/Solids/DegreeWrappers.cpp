// Degree elevation and knot insertion of curves and surfaces through deformable modelling.
#include "Solids/DegreeWrappers.h"

#include "AcisGEI/AcisDmRefine.h"

int16_t ElevateCurveDegree(DrawingEntity* curve, CurveEntity** result) {
    if (!result)
        return 0;
    *result = nullptr;
    return curve ? AcisDmElevateCurve(curve, result) : 0;
}

int16_t ElevateSurfaceDegree(DrawingEntity* surface, SurfaceEntity** result) {
    if (!result)
        return 0;
    *result = nullptr;
    return surface ? AcisDmElevateSurface(surface, result) : 0;
}

int16_t InsertSurfaceKnotLine(DrawingEntity* surface, int16_t direction, double parameter,
                              SurfaceEntity** result) {
    if (!result)
        return 0;
    *result = nullptr;
    return surface ? AcisDmSplitSurfaceAt(surface, direction, parameter, result) : 0;
}
