// The dimension palette's commands that are still waiting for their families.
#include "Drafting/DimensionCommandTools.h"

#include "UserIo/PointInput.h"

// Minimal until the smart dimension command is built: it will pick objects and choose the dimension.
void DimSmartTool() {
    WaitForCommand();
}

// Minimal until radial dimensions are built: it will dimension circles and arcs.
void DimRadialTool() {
    WaitForCommand();
}

// Minimal until angular dimensions are built: it will dimension the angle between two lines.
void DimAngularTool() {
    WaitForCommand();
}

// Minimal until center marks are built: it will mark the centres of circles.
void DimCenterMarkTool() {
    WaitForCommand();
}

// Minimal until length dimensions are built: it will dimension the length of curves.
void DimLengthTool() {
    WaitForCommand();
}
