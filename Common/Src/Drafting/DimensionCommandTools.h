// The commands of the dimension palette's cells, one per kind of dimension.
#pragma once

#include "Foundation/Vec3.h"

#include <cstdint>

class CurveEntity;
class DimensionEntity;
class DrawingEntity;
class String;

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

// The corner tools' pick of two curves, which lives with the editing tools above this library: they hand
// it over at start-up.
using CornerCurvesPick = int16_t (*)(int16_t pickMode, CurveEntity* curves[2], Vec3* hint, Vec3 picks[2],
                                     const String& trimPrompt, const String& plainPrompt, bool oneStep);
void SetCornerCurvesPick(CornerCurvesPick pick);
// The two-curve pick through that hook: true with the curves and the two pick points; false when it was
// cancelled or refused, or when no pick was handed over.
bool FilletCurves(int16_t pickMode, CurveEntity* curves[2], Vec3 picks[2], const String& trimPrompt,
                  const String& plainPrompt, bool oneStep);

// What the angular tool makes of its two picked curves: two lines give the angle that holds the midpoint
// of the picks, linked to both and in one undo group; anything else gives the warning 3267 and nothing.
DimensionEntity* AngularFromPickedCurves(CurveEntity* curves[2], const Vec3 picks[2]);
// An angular dimension from the default style, with the angular decimals and text, in the work plane and
// on the dimension layer, whose six points measure the angle of the two lines that holds the location.
// Links are the caller's. Null when the lines make no angle.
DimensionEntity* NewAngularDimension(DrawingEntity* line1, DrawingEntity* line2, const Vec3& location);
