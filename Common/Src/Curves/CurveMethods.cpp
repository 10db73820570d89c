// The construction methods of the curve tool families that are not built yet.
#include "Curves/CurveMethods.h"

#include "UserIo/PointInput.h"

// Minimal until the spline tools are built: waits for the next command.
void SplineSketchMethod() {
    WaitForCommand();
}

// Minimal until the spline tools are built: waits for the next command.
void SplineSketchOnSurfaceMethod() {
    WaitForCommand();
}

// Minimal until the spline tools are built: waits for the next command.
void SplineAddPointMethod() {
    WaitForCommand();
}

// Minimal until the spline tools are built: waits for the next command.
void SplineRemovePointMethod() {
    WaitForCommand();
}

// Minimal until the spline tools are built: waits for the next command.
void SplineModSlopeCommand() {
    WaitForCommand();
}

// Minimal until the spline tools are built: waits for the next command.
void ElevateCurveMethod() {
    WaitForCommand();
}

// Minimal until the spline tools are built: waits for the next command.
void SplineFairMethod() {
    WaitForCommand();
}
