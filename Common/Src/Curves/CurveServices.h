// The curve services: free operations on curve entities that tools, dimensions, solids, translators and
// the entity model share (intersections, distances, chains, overlaps, planes, projections, conversions).
#pragma once

#include <cstdint>

class DrawingEntity;
class DynArray;
struct Vec3;

// Among the new curves not yet matched (linkCount 0): the first with the old curve's edge id; when the
// old curve has none, the first geometrically equal curve without edge id, else the first without one.
DrawingEntity* FindMatchingCurve(DrawingEntity* oldCurve, const DynArray* newEntities);
// 1 when B lies on A: two different curves of one kind and line type whose cached screen boxes (when both
// have one) overlap, B's points at t = 0, 0.25, 0.5 and 0.75 all within 0.00001 of A.
int16_t SameCurve(DrawingEntity* a, DrawingEntity* b);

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

// The nearest points of two entities: P (the point when one of them is a point, else on A) and Q, and their
// distance in *distance; -11.0 (with P and Q at the origin) when it cannot be measured. Any output may be
// null.
void MinimumCurveDistance(DrawingEntity* a, DrawingEntity* b, Vec3* p, Vec3* q, double* distance);

// A kernel NURB curve (kind 16) of any subtype made a NURB curve of its own data (subtype 20, its control
// points as its points); 1 converted, 0 for other kinds or when the kernel cannot give the data (the curve
// then left as it was).
int16_t ConvertToNurbCurve(DrawingEntity* curve);
// ConvertToNurbCurve on every entry of the list; the number converted.
int32_t ConvertListToNurbCurves(const DynArray* list);

// Whether two curves of the list overlap: some sample of one, at 1/6 ... 5/6 of it, lies within 0.00001
// of the other (curves whose cached screen boxes lie apart are not sampled). With highlight the second
// curve of the first such pair is drawn highlighted. 1 when found.
int16_t FindOverlappingCurves(const DynArray* list, int16_t highlight);
// 1 when every curve of the list is planar and all lie in one plane within 0.0005 (ten samples a curve);
// with highlight each offending curve is drawn highlighted. Other entities are not looked at.
int16_t CheckCurvesCoplanar(const DynArray* list, int16_t highlight);
// Draws the curve with its line-type scale doubled, the scale restored afterwards.
void HighlightCurve(DrawingEntity* curve);
// Every curve and point of the list projected onto the plane, each projection with the source's edge id
// and properties appended to `out` (not in the drawing). The normal turns round whenever an entity starts
// on its positive side. 1.
int16_t ProjectCurvesOntoPlane(const DynArray* list, DynArray* out, Vec3 origin, Vec3 normal,
                               int16_t reportErrors);
// The points of the curve's wire: a polyline's vertices, any other curve's display points, in a new
// array (FreeBlock) in *points; their number (also in *count).
int32_t GetCurveWirePoints(DrawingEntity* curve, int32_t* count, Vec3** points);
// Whether B runs against A: B is crossed with the plane through A's start square to A's start tangent,
// and a crossing in B's first half means it does; B is then reversed unless dontFlip. 1 when it runs
// against A.
int16_t MatchCurveDirection(DrawingEntity* a, DrawingEntity* b, int16_t dontFlip);
// Smooths the control polygon of a control-point B-spline (subtype 3) or a NURB curve (kind 16, subtype
// 20) until no polygon side crosses the curve away from its ends, at most 11 passes; no control point
// moves farther than the limit in total. 1 done, 0 nothing to do (other curves, no crossing side).
int16_t UntangleControlPolygon(DrawingEntity* curve, double limit);
// The curve trimmed where the cutter crosses it; its pieces are appended to the list as new curves. 1
// when it was split.
int16_t TrimCurveAgainst(DrawingEntity* curve, DrawingEntity* cutter, DynArray* out);
// The curve projected onto the current view's plane as a handle B-spline fitted within the tolerance (a
// projection that is a through-point spline as it is); null when none can be made. Not in the drawing.
CurveEntity* ProjectCurveToViewAndFit(DrawingEntity* curve, double tolerance);
