// The lines the dimension families draw and explode into.
#pragma once

#include "Foundation/Vec3.h"

class DimensionEntity;
class DrawingEntity;
class LineEntity;
class Transform;
struct LineAttributes;

// One segment drawn with the attributes.
void DrawDimensionSegment(const Vec3& a, const Vec3& b, const LineAttributes* look);
// A plain line from a to b with the dimension's layer, colour and line attributes.
LineEntity* ExplodedDimensionLine(const DrawingEntity& dimension, const Vec3& a, const Vec3& b);
// A plain polyline through the n vertices (n of at least 2), with the same properties.
LineEntity* ExplodedDimensionPolyline(const DrawingEntity& dimension, const Vec3* vertices, int n);
// A plain line from a to b as above, with the dimension's terminator at its start or at its end.
LineEntity* ExplodedArrowLine(const DimensionEntity& dimension, const Vec3& a, const Vec3& b, bool atStart);
// The picked points, the text plane's axes (normalised) and the texts transformed by the matrix.
void TransformDimensionFrame(DimensionEntity& dimension, int mode, const ::Transform& transform);
