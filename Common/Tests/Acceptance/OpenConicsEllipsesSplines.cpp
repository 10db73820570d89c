// File > Open of a drawing holding conics, ellipses and splines draws them; opening a copy whose spline has
// an odd number of points shows one message and leaves the open drawing as it was.
#include "Acceptance/Driver/OpenCurvesScenario.h"

using namespace Acceptance;

TEST_F(OpenCurvesScenario, OpenConicsEllipsesSplines) {
    OpenDrawingThenDamagedCopy("ConicsEllipsesSplines.mvu", "SplineOddVertices.mvu", "curves.mvu");
}
