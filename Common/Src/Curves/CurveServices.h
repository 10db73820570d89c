// What the entity model asks of the curve entities.
#pragma once

#include <cstdint>

class DrawingEntity;
class DynArray;
struct Vec3;

// Among the new curves not yet matched (linkCount 0): the first with the old curve's edge id; when the
// old curve has none, the first geometrically equal curve without edge id, else the first without one.
DrawingEntity* FindMatchingCurve(DrawingEntity* oldCurve, const DynArray* newEntities);

// The intersection points of two curves (polygons allowed), at most 50 (49 between straight chains);
// count 0 when none. With extend, when the bounded search finds nothing, lines and circles are searched
// again unbounded.
void IntersectCurves(DrawingEntity* a, DrawingEntity* b, int16_t extend, Vec3* out, int* count);
void IntersectCurves(DrawingEntity* a, DrawingEntity* b, Vec3* out, int* count);

class CurveEntity;
// A line or arc that stands for the curve within the tolerance (an arc when one fits, else a line for a
// straight curve), with the curve's properties; null when none does and for polylines.
DrawingEntity* SimplifyCurveToLineOrArc(CurveEntity* curve, double tolerance);

// Whether every curve of the list (a pointer array of curves and polygons) lies in one plane within
// 0.0005, ten samples a curve; the offending curves are highlighted when asked.
bool CheckCoplanarCurves(const DynArray* curves, bool highlight);
// Whether two curves of the list cross (meeting at a shared end is no crossing); the second of the
// first crossing pair is highlighted when asked.
bool CurvesIntersect(const DynArray* curves, bool highlight);
// Joins neighbours of the list that meet end to start with tangents within a dot product of 0.999 into
// one curve each (the joined originals deleted); the result list in `out`. 1.
int16_t JoinTangentCurves(const DynArray* in, DynArray* out);
