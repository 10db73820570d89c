// The solid of curves imprinted on another solid's body (subtype 46).
#include "Solids/ImprintedCurvesSolid.h"

#include "AcisGEI/AcisEntityBooleans.h"
#include "Foundation/DynArray.h"
#include "Model/EntityLink.h"
#include "Solids/SolidEntity.h"

namespace {

constexpr int kImprintLink = 106;

} // namespace

int16_t RegenerateImprintedCurves(SolidEntity* solid) {
    DrawingEntity* body = nullptr;
    if (!solid || !FindLinkedFrom(solid->links, kImprintLink, 1, &body) || !body)
        return 0;
    DynArray curves;
    DrawingEntity* curve = nullptr;
    // The curves are read at ordinals 2, 3, 4 and so on until the first gap. Clearing curve before
    // each lookup keeps the previous entity from being appended again.
    for (int n = 2; FindLinkedFrom(solid->links, kImprintLink, n, &curve) && curve; ++n, curve = nullptr)
        curves.Append(curve);
    // With fewer than two points the direction stays zero. Otherwise it is p1 - p0, not
    // normalised: (1, 0, 0) and (1, 0, 5) give (0, 0, 5).
    double direction[3] = {0, 0, 0};
    if (solid->points && solid->pointCount >= 2) {
        direction[0] = solid->points[1].x - solid->points[0].x;
        direction[1] = solid->points[1].y - solid->points[0].y;
        direction[2] = solid->points[1].z - solid->points[0].z;
    }
    return AcisImprintCurves(body, solid, direction, &curves);
}
