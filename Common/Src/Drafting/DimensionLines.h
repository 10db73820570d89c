// The lines the dimension families draw and explode into.
#pragma once

#include "Foundation/Vec3.h"

class DrawingEntity;
class LineEntity;
struct LineAttributes;

// One segment drawn with the attributes.
void DrawDimensionSegment(const Vec3& a, const Vec3& b, const LineAttributes* look);
// A plain line from a to b with the dimension's layer, colour and line attributes.
LineEntity* ExplodedDimensionLine(const DrawingEntity& dimension, const Vec3& a, const Vec3& b);
