// The smallest distance between two curves or points.
#include "Curves/CurveEntity.h"
#include "Foundation/Vec3.h"
#include "Model/DrawingEntity.h"

void MinimumCurveDistance(DrawingEntity* a, DrawingEntity* b, Vec3* onA, Vec3* onB, double* distance);

// Minimal until the curve geometry services measure it: A sampled at 300 parameters, B's nearest point
// to each sample, the closest pair kept; the origin twice and -11 for anything but two curves.
void MinimumCurveDistance(DrawingEntity* a, DrawingEntity* b, Vec3* onA, Vec3* onB, double* distance) {
    const Vec3 origin{0, 0, 0};
    Vec3 p = origin, q = origin;
    double best = -11.0;
    if (a && b && a->GetFamily() == 1 && b->GetFamily() == 1) {
        auto* curveA = static_cast<CurveEntity*>(a);
        auto* curveB = static_cast<CurveEntity*>(b);
        best = 1e12;
        for (int i = 0; i < 300; ++i) {
            Vec3 sample = origin, nearest = origin;
            double t = 0;
            if (!curveA->Evaluate(0, i / 299.0, &sample, nullptr) ||
                !curveB->ClosestPoint(0, sample, &nearest, nullptr, &t))
                continue;
            const double d = PointDistance(sample, nearest);
            if (d < best) {
                best = d;
                p = sample;
                q = nearest;
            }
        }
    }
    if (onA)
        *onA = p;
    if (onB)
        *onB = q;
    if (distance)
        *distance = best;
}
