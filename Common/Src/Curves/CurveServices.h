// What the entity model asks of the curve entities.
#pragma once

class DrawingEntity;
class DynArray;
struct Vec3;

// Among the new curves not yet matched (linkCount 0): the first with the old curve's edge id; when the
// old curve has none, the first geometrically equal curve without edge id, else the first without one.
DrawingEntity* FindMatchingCurve(DrawingEntity* oldCurve, const DynArray* newEntities);

// The intersection points of two curves (polygons allowed), at most 50, in order along the first; count 0
// when none.
void IntersectCurves(DrawingEntity* a, DrawingEntity* b, Vec3* out, int* count);

class CurveEntity;
// A line or arc that stands for the curve within the tolerance; null when none does.
DrawingEntity* SimplifyCurveToLineOrArc(CurveEntity* curve, double tolerance);

// Whether every curve of the list (a pointer array of curves and polygons) lies in one plane within
// 0.0005, ten samples a curve; the offending curves are highlighted when asked.
bool CheckCoplanarCurves(const DynArray* curves, bool highlight);
// Whether two curves of the list cross (meeting at a shared end is no crossing); the second of the
// first crossing pair is highlighted when asked.
bool CurvesIntersect(const DynArray* curves, bool highlight);
