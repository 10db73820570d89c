// Curve services.
#include "Curves/CurveServices.h"

// Minimal until the curve geometry services are built: it will compare edge ids and geometry of the curves.
DrawingEntity* FindMatchingCurve(DrawingEntity*, const DynArray*) {
    return nullptr;
}
