// Curves made from other curves.
#include "Curves/CurveFit.h"

#include "Curves/BSplineEntity.h"
#include "Foundation/DynArray.h"
#include "Foundation/Memory.h"
#include "Foundation/Vec3.h"
#include "Model/DrawingEntity.h"

#include <vector>

// Minimal until curve fitting is built: it will fit a B-spline within a tolerance; meanwhile it
// interpolates 21 evenly spaced samples with free ends.
int16_t FitCurveFromEvaluator(CurveEvaluatorSource source, CurveEvaluator evaluate, BSplineEntity** out) {
    *out = nullptr;
    if (!evaluate)
        return 0;
    const int samples = 21;
    std::vector<Vec3> points;
    for (int i = 0; i < samples; ++i) {
        Vec3 p{0, 0, 0}, d{0, 0, 0};
        if (!evaluate(static_cast<double>(i) / (samples - 1), &source, &p, &d))
            return 0;
        points.push_back(p);
    }
    // The two slope handles that follow the through-points; no slope is set.
    points.push_back(points.front());
    points.push_back(points[samples - 1]);
    auto* spline = new BSplineEntity;
    spline->attributes.subtype = 1;
    spline->SetPoints(points.data(), static_cast<int32_t>(points.size()));
    *out = spline;
    return 1;
}

// Minimal until curve chaining is built: it will order the curves end to end; meanwhile they keep the
// order given.
void ChainCurves(const DynArray* in, DynArray* out, int, double, int) {
    if (!in || !out)
        return;
    for (int i = 0; i < in->GetCount(); ++i)
        out->Append(in->At(i));
}

// Minimal until the curve point copies are built: it will also convert the display points of other
// curves; meanwhile it copies the entity's own points.
int16_t CopyCurvePoints(DrawingEntity* curve, int32_t* count, Vec3** points) {
    *count = 0;
    *points = nullptr;
    if (!curve || !curve->points || curve->pointCount <= 0)
        return 0;
    *points = static_cast<Vec3*>(AllocBlock(sizeof(Vec3) * curve->pointCount));
    if (!*points)
        return 0;
    for (int32_t i = 0; i < curve->pointCount; ++i)
        (*points)[i] = curve->points[i];
    *count = curve->pointCount;
    return 1;
}
