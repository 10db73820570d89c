// Curve geometry services that every curve kind answers through the curve operations: the plane of a
// curve, crossings with a plane and the sampled projection of a curve onto a plane.
#pragma once

#include <cstdint>

class CurveEntity;
class DrawingEntity;
struct Vec3;

// The normal and a point of the curve's plane; either output may be null. 1 found, 2 defaulted to the work
// plane (points, short polylines, curves without two independent tangents).
int16_t GetCurvePlane(DrawingEntity* curve, Vec3* normal, Vec3* origin);
// The points where the curve crosses the plane through the point with the normal; room for 10 points, or
// for -*count when *count is negative on entry. 1 when at least one was found.
int16_t SliceBodyWithPlane(DrawingEntity* curve, const Vec3& point, const Vec3& normal, Vec3* points,
                           int16_t* count);
// The curve sampled, projected onto the plane and fitted again within 0.0025; null when the projection
// collapses to a point or no fit could be made.
CurveEntity* ProjectCurveBySampling(DrawingEntity* curve, const Vec3& origin, const Vec3& normal);
// 1 when the unit tangents at ten parameters all lie within a dot product of 0.999 of the start's.
int16_t IsCurveStraight(DrawingEntity* curve);
// 1 for polylines, circles, conics, ellipses and straight curves, else when ten samples lie within 0.001
// of the curve's plane; 0 for anything that is not a curve.
int16_t IsCurvePlanar(DrawingEntity* curve);
