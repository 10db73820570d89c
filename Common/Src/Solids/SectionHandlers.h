// What the section handlers of the construction surfaces share: the common run of a handler and the
// small geometric questions their section functions ask. Only the section-curve and ring-section files
// use it.
#pragma once

#include "Foundation/Transform.h"
#include "Solids/SectionCurves.h"

#include <cstdint>

class BSplineEntity;
class CurveEntity;
class SurfaceEntity;
struct Vec3;

// How a handler sets the set's mode: the caller's, adaptive, or fixed at 50 steps.
enum class SectionMode { Caller, Adaptive, Fixed50 };

// The common steps of a handler: the inputs of the link kind at ordinals 1 ... inputCount into the context
// (0 when one is missing), the rails cleared, the function and mode set, the family generated and the rails
// deleted; 1. The context's values and tolerance are the caller's.
int16_t RunSectionHandler(SurfaceEntity* surface, SectionSet* set, SectionContext& context, int linkKind,
                          int inputCount, SectionFunction function, SectionMode mode);
// The surface's seventh parameter when it is at least 0.00001, else 0.005.
double SectionTolerance(SurfaceEntity* surface);
// The first of the surface's edge curves whose edge id is the id; null when none is (the edge curves are
// made first when the surface has none).
CurveEntity* FindEdgeCurveById(SurfaceEntity* surface, int32_t id);
// The point of a surface (kind 15) under the point and its normal there; false for any other entity or
// when nothing is there.
bool SurfaceNormalAt(DrawingEntity* entity, const Vec3& point, Vec3* onSurface, Vec3* normal);
// The end slopes of a through-point B-spline whose last data point is its first (a closed rail, a ring's
// section): both set along the chord from the second-to-last data point to the second, so that the curve
// passes its seam in one direction; then regenerated.
void LaySeamSlopes(BSplineEntity* spline);
// The unit vector, (0, 0, 0) for a null vector.
Vec3 SectionUnit(const Vec3& v);
// The rotation that turns one direction onto another; opposite directions turn half a turn about an axis
// across them.
Transform SectionTurn(const Vec3& from, const Vec3& to);
// The entity as a curve (family 1), or null.
CurveEntity* SectionCurveOf(DrawingEntity* entity);

// The handlers, by the subtypes they serve.
int16_t DecomposeTwoRailProfile(SurfaceEntity* surface, SectionSet* set);   // 23
int16_t DecomposeRailRevolve(SurfaceEntity* surface, SectionSet* set);      // 68
int16_t DecomposeConicBlend(SurfaceEntity* surface, SectionSet* set);       // 15, 16
int16_t DecomposeSquareConicBlend(SurfaceEntity* surface, SectionSet* set); // 26
int16_t DecomposeRuledBlend(SurfaceEntity* surface, SectionSet* set);       // 65
int16_t DecomposeEdgeConicBlend(SurfaceEntity* surface, SectionSet* set);   // 56
int16_t DecomposeCurveConicBlend(SurfaceEntity* surface, SectionSet* set);  // 59
int16_t DecomposeOffsetFaceBlend(SurfaceEntity* surface, SectionSet* set);  // 61
int16_t DecomposeFourCurveConic(SurfaceEntity* surface, SectionSet* set);   // 17
