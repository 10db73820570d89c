// The command loops of the surface tool families; the solid ones live with their palettes.
#include "Solids/SolidTools.h"

#include "UserIo/PointInput.h"

// Minimal until the tools of the "Surface Popup" are built: it will run that palette's current tool.
void SurfaceTool() {
    WaitForCommand();
}

// Minimal until the tools of the "Surface Feature Popup" are built: it will run that palette's current tool.
void SurfaceFeatureTool() {
    WaitForCommand();
}

// Minimal until the tools of the "Surface Utils Popup" are built: it will run that palette's current tool.
void SurfaceUtilsTool() {
    WaitForCommand();
}

// Minimal until the tools of the "Surface Local Popup" are built: it will run that palette's current tool.
void SurfaceLocalTool() {
    WaitForCommand();
}

// Minimal until the tools of the "Surface Utils2 Popup" are built: it will run that palette's current tool.
void SurfaceUtils2Tool() {
    WaitForCommand();
}

// Minimal until the surface palettes are built: it will build the four surface palettes and set the
// surface tools' defaults for the drawing unit.
void BuildSurfacePalettes() {}
