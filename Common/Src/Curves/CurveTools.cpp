// The command loops of the curve tool families.
#include "Curves/CurveTools.h"

#include "UserIo/PointInput.h"

// Minimal until the point tools are built: it will run the palette's current point tool.
void PointTool() {
    WaitForCommand();
}

// Minimal until the line tools are built: it will run the palette's current line tool.
void LineTool() {
    WaitForCommand();
}

// Minimal until the arc tools are built: it will run the palette's current arc tool.
void ArcTool() {
    WaitForCommand();
}

// Minimal until the circle tools are built: it will run the palette's current circle tool.
void CircleTool() {
    WaitForCommand();
}

// Minimal until the conic tools are built: it will run the palette's current conic tool.
void ConicTool() {
    WaitForCommand();
}

// Minimal until the ellipse tools are built: it will run the palette's current ellipse tool.
void EllipseTool() {
    WaitForCommand();
}

// Minimal until the spline tools are built: it will run the palette's current spline tool.
void SplineTool() {
    WaitForCommand();
}

// Minimal until the trim tools are built: it will run the palette's current trim tool.
void TrimTool() {
    WaitForCommand();
}
