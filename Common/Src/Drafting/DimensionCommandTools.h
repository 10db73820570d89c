// The commands of the dimension palette's cells, one per kind of dimension.
#pragma once

// Cell 0: one dimension from one or two picks, its kind chosen from what was picked.
void DimSmartTool();
// Cells 1 and 2: horizontal and vertical dimensions, single, baseline or chain.
void DimHorizontalTool();
void DimVerticalTool();
// Cell 3: aligned dimensions between two points, one after the other.
void DimParallelTool();
// Cell 4: ordinate dimensions.
void DimOrdinateTool();
// Cell 5: radius and diameter dimensions.
void DimRadialTool();
// Cells 6, 7 and 9: angular dimensions, center marks and length dimensions.
void DimAngularTool();
void DimCenterMarkTool();
void DimLengthTool();
// Cells 8 and 10: balloons and feature control frames.
void DimBalloonTool();
void DimGdtTool();
