// The curve-making methods of the spline palette: B-splines through picked points, from control points
// and from anchors with handles, and the state they share (the curve being built, its point input and
// the prompt-bar point fields).
#pragma once

#include <cstdint>

class BSplineEntity;
class InputContext;
class String;
struct Vec3;

// The curve being built, null until its method has enough points.
extern BSplineEntity* gSplineInProgress;
// The running point input of the curve being built; null between curves.
extern InputContext* gSplineInput;
// When set, typed coordinates move the last picked point; otherwise they add a point.
extern int16_t gSplineReplaceLast;

// Clears the curve in progress, binds the input and shows the point fields at the origin.
void SplineInputSetup(InputContext* input);
// The X, Y and Z fields holding the point.
void ShowSplinePointFields(const Vec3& point);
// Typed coordinates move the last point or add one (within 0.0001 of the last: a beep only), and the
// curve in progress is rebuilt by its method.
void SplinePointFieldCallback(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t mode);
// The curve goes into the drawing in one creation undo group when it has just become valid (`points`
// 2, or 3 for control points); later changes that are not drags are recorded by the caller beforehand.
void CommitSplineInProgress(BSplineEntity* curve, int32_t points, int16_t event);

// The control vertices of the points: three points give p0, p1, p1, p2; other counts are used as given.
// The vertex count.
int32_t ControlVerticesOf(const Vec3* points, int32_t count, Vec3* vertices);
// A through-points B-spline whose first and last through points coincide gets its end slope equal to
// its start slope, both set by the user, and is regenerated; 1 when it was closed.
int16_t CloseThroughPointsSpline(BSplineEntity* spline);
