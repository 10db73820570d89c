// Curve operations of the corner tools: the fillet arc found by offsetting both curves, and the lengthening
// of a line or an arc until it reaches a point.
#pragma once

#include <cstdint>

class CurveEntity;
struct Vec3;

// The unit normal of the plane both curves lie in: their common normal (ComputeEntityListNormal), else the
// normal of the first curve's plane. False when neither gives one.
bool CornerCurvesNormal(CurveEntity* a, CurveEntity* b, Vec3* normal);

// The arc of the radius tangent to both curves on the hint's side: both curves offset by the radius
// towards the hint (tolerance 0.01) in the plane of their common normal, the offsets' crossing nearest the
// hint (unbounded, at most 50) as the centre, and the centre's feet on the two curves as the ends. A new
// three-point arc (kind 10) from the foot on the first curve to the foot on the second, regenerated, not in
// the drawing; null when a step fails.
CurveEntity* FilletByOffsets(double radius, CurveEntity* curves[2], const Vec3& hint);

// Lengthens a line (kind 9) or an arc (kind 10) so that it reaches the point: the end nearer the point
// (the start on equal distances) moves to it. Nothing for other kinds, or when the point's foot on the
// curve taken unbounded already lies on it. 1 when the curve was lengthened.
int16_t ExtendCurveToPoint(CurveEntity* curve, const Vec3& point);
