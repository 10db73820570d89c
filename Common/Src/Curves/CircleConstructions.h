// Circles and arcs built from other geometry (through points, tangent to curves, fillets, fitted to a
// curve) and the intersections of circles with circles, lines and segments.
#pragma once

#include <cstdint>

class CircleEntity;
class CurveEntity;
class LineEntity;
struct Vec3;

// Each maker answers a new regenerated circle not yet in the drawing, or null. A non-zero `arc` asks for
// an arc, zero for a full circle.

// A circle about points[0] through points[1] in the work plane.
CircleEntity* MakeCircleCentrePoint(const Vec3 points[2]);
// An arc of subtype 5 about points[0] starting at points[1]: the normal is made perpendicular to xAxis.
CircleEntity* MakeCircleEntity(const Vec3 points[2], const Vec3* normal, const Vec3* xAxis, double sweep,
                               uint8_t level);
// Mode 1 a circle, 2 an arc through the three points, 5 a centre-point circle; into target when given.
// Null when the points make no circle (the target is then left untouched).
CircleEntity* MakeCircleThroughPoints(const Vec3 points[3], int16_t mode, CircleEntity* target,
                                      const Vec3* normal);
// A circle through points[1] and points[2] touching the curve near points[0] (one correction step).
CircleEntity* MakeCircleTangentToCurve(CurveEntity* curve, const Vec3 points[3], int16_t arc);
// A circle touching the first curve near points[0] and the second near points[2], through points[1].
CircleEntity* MakeCircleTangentToTwoCurves(CurveEntity* first, CurveEntity* second, const Vec3 points[3],
                                           int16_t arc);
// A circle touching the three curves near the picked points, which become the tangent points.
CircleEntity* MakeCircleTangentToThreeCurves(CurveEntity* curves[3], Vec3 points[3], int16_t arc);
// From the picked points, moves each to its curve's tangent point for the circle through the three until
// the centre settles; 1 with the centre and the tangent points (also written into points), else 0.
int16_t SolveCircleTangentToCurves(CurveEntity* curves[3], Vec3 points[3], Vec3* center,
                                   Vec3 tangentPoints[3]);
// A circle of the radius touching both curves on the side of the hint.
CircleEntity* MakeFilletCircle(double radius, CurveEntity* curves[2], Vec3 hint, int16_t arc);
// The point of the curve where a circle about center touches it, on the side nearer the reference.
int16_t NearestTangentPoint(CurveEntity* curve, Vec3 center, const Vec3* reference, Vec3* out);
// Whether the circle's p0 and p2 are its tangent points with the two curves.
int16_t IsTangentToBoth(CircleEntity* circle, CurveEntity* first, CurveEntity* second);

// 1 done (count points in out), 0 no intersection, -1 planes not parallel (ask the kernel).
int16_t IntersectCircleCircle(CircleEntity* a, CircleEntity* b, int16_t* count, Vec3 out[2]);
// The points of every segment of the line appended to out after the *count points already there; 1.
int16_t IntersectCircleLine(CircleEntity* circle, LineEntity* line, int16_t extend, int16_t* count,
                            Vec3* out);
// 1 when points were found (count of them in out); with extend the line is unbounded and both candidates
// are given.
int16_t IntersectCircleSegment(CircleEntity* circle, const Vec3 segment[2], int16_t extend, int16_t* count,
                               Vec3 out[2]);
// A circle or arc replacing a curve that is circular within the tolerance; null otherwise.
CircleEntity* FitArcToCurve(CurveEntity* curve, double tolerance);
