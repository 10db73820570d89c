// Kernel edges and wires of the program's curves, edge queries and curve display points.
#pragma once

#include <cstdint>

class BODY;
class CircleEntity;
class CurveEntity;
class DrawingEntity;
class DynArray;
struct Vec3;

// Frees the curve builder's cached buffers.
void AcisFreeCurveCaches();

// A kernel wire body following the entity's curve shape; 1 when one was made (`out` set), else 0.
int16_t AcisMakeWire(DrawingEntity* entity, BODY** out);
// A polyline wire body through the points; a point within 0.00001 of the one before it is skipped. With
// `close` set the wire is closed: the first point is appended when the last lies more than 0.001 from it,
// else it takes the last one's place. 1 with the body; 0 for no points, and 0 after reporting (no entity
// named) when the kernel refuses the wire.
int16_t AcisMakeWireFromPoints(const Vec3* points, int32_t count, int16_t close, BODY** out);

// Position and tangent direction at the fraction t of the curve edge's range, its sense honoured; 0
// without an edge.
int16_t AcisEvalEdgeAt(DrawingEntity* curve, double t, Vec3* point, Vec3* tangent);
// Position and curvature vector at the fraction t; 0 without an edge or on a kernel failure.
int16_t AcisEvalCurveEntity(DrawingEntity* curve, double t, Vec3* point, Vec3* curvature);
// Nearest point, tangent and normalised parameter (the kernel's own when *parameter is -10.0); 1 found.
int16_t AcisClosestPointOnCurve(DrawingEntity* curve, const Vec3& point, Vec3* nearest, Vec3* tangent,
                                double* parameter);
// Arc length between two normalised parameters; 0 when there is no edge.
int16_t AcisCurveLength(DrawingEntity* curve, double* length, double t0, double t1);
// Point, tangent and normalised parameter at an arc length from the start; past the end gives the end.
int16_t AcisPointAtCurveLength(DrawingEntity* curve, double length, double* parameter, Vec3* point,
                               Vec3* tangent);
// The curve's wire offset by the signed distance in the plane of the normal, as a new curve; 0 failed.
int16_t AcisOffsetCurveInPlane(DrawingEntity* curve, const Vec3& normal, double distance, CurveEntity** out);
// The curve's wire projected onto the plane, as a new curve; 0 failed (reported with reportErrors).
int16_t AcisProjectCurveToPlane(DrawingEntity* curve, const Vec3& origin, const Vec3& normal,
                                int16_t reportErrors, CurveEntity** out);
// Points of the curve touched by lines from the point in the plane of the normal, into points (room for
// *count on entry); their number in *count.
int16_t AcisTangentLineFromPoint(DrawingEntity* curve, const Vec3& point, const Vec3& normal, Vec3* points,
                                 int16_t* count);
// Splits a copy of the curve's edge at the point and appends one new curve per piece; none when the
// point lies within 0.0001 of an end. 1 when split.
int16_t AcisSplitCurveAtPick(DrawingEntity* curve, const Vec3& point, DynArray* pieces);
// The curve's display polyline from its edge, into its float point array; 0 without an edge.
int16_t AcisRebuildCurveDisplay(DrawingEntity* curve);
// The iso-parameter curves of a face (face id -1: the first) in direction 1 or 2, appended to the list.
int16_t AcisFaceIsoCurves(DrawingEntity* entity, int32_t faceId, int16_t direction, double parameter,
                          DynArray* curves);
// 1 unless the point lies outside the entity's body.
int16_t AcisPointOnBody(const Vec3& point, DrawingEntity* entity);

// The kernel's circle tangent to the three curves near the picks, as a new circle (an arc when arc is
// set), not in the drawing; null when there is none.
CircleEntity* AcisArcTangentToThreeCurves(CurveEntity* curves[3], const Vec3 picks[3], int16_t arc);
// The bounded intersection of the two curves' edges into points (room for |*count|, or 50 when *count is
// 0); their number in *count. Points with a coordinate of 1e16 or more are skipped.
int16_t AcisIntersectCurves(DrawingEntity* a, DrawingEntity* b, void* unused, Vec3* points, int16_t* count);
