// File > Open of a drawing holding B-splines of every kind (through points, Bezier chain, control points
// with and without stored knots, handles) and a NURB curve draws them; opening a copy whose B-spline
// knot count runs past its record shows one message and leaves the open drawing as it was.
#include "Acceptance/Driver/OpenCurvesScenario.h"

using namespace Acceptance;

TEST_F(OpenCurvesScenario, OpenBSplineDrawing) {
    OpenDrawingThenDamagedCopy("Splines.mvu", "SplinesBadKnots.mvu", "splines.mvu");
}
