// The closed-curve test of the profile tools.
#include "Solids/ProfileChain.h"

#include "Curves/CurveEntity.h"
#include "Foundation/Vec3.h"

#include <cmath>

bool IsCurveClosed(DrawingEntity* curve) {
    if (!curve || curve->GetFamily() != 1)
        return false;
    auto* edge = static_cast<CurveEntity*>(curve);
    Vec3 start, end;
    if (!edge->Evaluate(1, 0, &start, nullptr) || !edge->Evaluate(1, 1, &end, nullptr))
        return false;
    const double dx = end.x - start.x, dy = end.y - start.y, dz = end.z - start.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz) <= 0.0001;
}
