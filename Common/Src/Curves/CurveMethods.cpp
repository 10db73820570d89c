// The construction methods of the curve tool families that are not built yet.
#include "Curves/CurveMethods.h"

#include "UserIo/PointInput.h"

// Minimal until the spline tools are built: waits for the next command.
void SplineSketchOnSurfaceMethod() {
    WaitForCommand();
}
