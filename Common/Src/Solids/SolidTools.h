// The command loops of the surface and solid tool families of the tool bar: each reads the current tool
// of its palette and runs it until another command is chosen.
#pragma once

void SurfaceTool();
void SolidPrimitivesTool();
void SurfaceFeatureTool();
void SolidProfilesTool();
void SurfaceUtilsTool();
void SolidFeaturesTool();
void SurfaceLocalTool();
void LocalFaceTool();
void SurfaceUtils2Tool();
void SolidUtilsTool();
// The surface palettes with the unit-dependent defaults of the surface tools, and the solid palettes; built
// once by the tool-bar set-up.
void BuildSurfacePalettes();
void BuildSolidPalettes();
