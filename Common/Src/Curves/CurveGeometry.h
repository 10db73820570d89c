// Curve geometry services that every curve kind answers through the curve operations: the plane of a
// curve, crossings with a plane and the sampled projection of a curve onto a plane.
#pragma once

#include <cstdint>

class CurveEntity;
class DrawingEntity;
struct Vec3;

// The normal and a point of the curve's plane; either output may be null. 1 when the curve is planar.
int16_t GetCurvePlane(DrawingEntity* curve, Vec3* normal, Vec3* origin);
// The points where the curve crosses the plane through the point with the normal; room for 10 points, or
// for -*count when *count is negative on entry. 1 when at least one was found.
int16_t CurvePlaneCrossings(DrawingEntity* curve, const Vec3& point, const Vec3& normal, Vec3* points,
                            int16_t* count);
// The curve sampled, projected onto the plane and fitted again; null when that fails.
CurveEntity* ProjectCurveBySampling(DrawingEntity* curve, const Vec3& origin, const Vec3& normal);
