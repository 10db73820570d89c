// The handle-spline fit of any curve, as far as the curve services need it.
#include "Curves/BSplineEntity.h"
#include "Curves/CurveFit.h"
#include "Curves/CurveServices.h"

#include "Foundation/Vec3.h"

#include <vector>

// Minimal until the handle-spline fit is built: a handle spline through 33 points at even parameters,
// its handles laid out by the spline itself; no refinement against the tolerance.
int16_t FitBSplineToCurve(CurveEntity* curve, BSplineEntity** out, double) {
    if (!out)
        return 0;
    *out = nullptr;
    constexpr int kAnchors = 33;
    std::vector<Vec3> anchors;
    for (int i = 0; curve && i < kAnchors; ++i) {
        Vec3 p;
        if (!curve->Evaluate(1, double(i) / (kAnchors - 1), &p, nullptr))
            return 0;
        anchors.push_back(p);
    }
    BSplineEntity* made = nullptr;
    if (anchors.empty() || !MakeBSplineThroughPoints(anchors.data(), kAnchors, 4, &made) || !made) {
        if (made)
            made->DeleteThis(1);
        return 0;
    }
    *out = made;
    return 1;
}
