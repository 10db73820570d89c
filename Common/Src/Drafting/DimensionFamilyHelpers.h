// Small pieces the dimension families share: moving a dimension as a whole, the plain lines it explodes
// into, and the anchors and boxes of its texts.
#pragma once

#include "Foundation/Vec3.h"

#include <cstdint>

class CurveEntity;
class DimensionEntity;
class DrawingEntity;
class LineEntity;
class TextEntity;
class Transform;

namespace dimension_helpers {

// The standard that stacks the value in the other unit under the value.
constexpr int16_t kStandardDualStacked = 9;
// Text tolerance types.
constexpr int16_t kToleranceUpperLower = 3;
constexpr int16_t kToleranceLimit1 = 4;
constexpr int16_t kToleranceStackedFraction = 9;
constexpr int16_t kToleranceDualStacked = 10;
constexpr int16_t kToleranceDualSide = 11;
// The lift of a stacked fraction over or under the line, in heights of the main text.
constexpr double kFractionLift = 0.198;

// Whether the value shows as a stacked fraction, by the style or by the tolerance form.
bool IsStacked(const DimensionEntity& dimension);
// Whether the vertex of the dimension carries a vertex mark.
bool IsMarked(const DimensionEntity& d, int vertex);

// The unit vector of v; the zero vector for one too short to have a direction.
Vec3 UnitOf(const Vec3& v);
// The picked points, the text plane's axes and every text transformed as a whole.
void TransformPointsAxesAndTexts(DimensionEntity& dimension, int mode, const ::Transform& transform);
// A line from a to b with the dimension's layer, colour and line look; with terminated, a start
// terminator of the dimension's arrow style and sizes. The caller owns it.
LineEntity* ExplodedLine(DimensionEntity& dimension, const Vec3& a, const Vec3& b, bool terminated);

// A text's first point (the origin when it has none), and the text moved to a single point.
Vec3 Anchor(const TextEntity* text);
void SetAnchor(TextEntity* text, const Vec3& at);
// The text's own box at its anchor: 0 start-bottom, 1 start-top, 2 end-top, 3 end-bottom.
void OwnBox(const TextEntity* text, Vec3 box[5]);
// Every text of the dimension moved by v.
void MoveAll(DimensionEntity& dimension, const Vec3& v);

// The solid's edge curve with the edge id (the last one when several carry it); null when none does.
CurveEntity* EdgeCurveOf(DrawingEntity* solid, int32_t edgeId);
// The object whose point an association names: a solid's edge curve (by the association's edge id),
// or the object itself when it is a curve, a point or kind 2; null for anything else.
DrawingEntity* MeasuredObject(const DimensionEntity& dimension, DrawingEntity* object, int which);
// The points of a sampled curve at a resolution level 1-5 (level 4 is the finest); any other level 50.
int LevelPointCount(int level);
// Fills the text box in the window, so that no line runs through the texts drawn over it.
void ClearBehindTexts(DimensionEntity& dimension);

} // namespace dimension_helpers
