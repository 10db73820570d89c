// The space-spline tool, which builds a space curve from two planar views of it (each view swept along
// its own direction, the curve where the sweeps meet) and keeps it associated with its views, and the
// replace-curve tool, which moves every associative link from one curve onto another.
#pragma once

#include "Foundation/Vec3.h"

class CurveEntity;
class DrawingEntity;

// The sweep vector of a rubber-band vector from p0 to p1: (p1 - p0) x 100.
Vec3 SweepVectorFromPoints(const Vec3& p0, const Vec3& p1);
// The two sweep vectors by point input, each stored as (second point - first point) x 100 so that the
// swept sheets reach far enough to meet; false when the command state was set.
bool AskSweepVectors(Vec3& vector1, Vec3& vector2);
// The hidden definition of a space curve (a kernel NURB curve entity of subtype 5 holding both sweep
// vectors), added to the drawing and linked from both view curves and to the result, so that a change
// of either view rebuilds the result. False when it cannot be made.
bool CreateSpaceSplineDefinition(DrawingEntity* curve1, DrawingEntity* curve2, DrawingEntity* result,
                                 const Vec3& vector1, const Vec3& vector2, DrawingEntity** definition);
// Redirects the links of the drawing from `old` onto `replacement` in one undo group and regenerates
// the drawing; a regeneration that fails is undone at once. False when nothing was replaced.
bool ReplaceCurveLinks(DrawingEntity* old, DrawingEntity* replacement);
