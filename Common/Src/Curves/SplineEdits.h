// The spline palette's editing methods: add and remove defining points, raise a curve's degree and fair
// its control points, each change of one picked curve one undo group.
#pragma once

#include <cstdint>

class CurveEntity;
class DrawingEntity;
class String;
struct Vec3;

// The fair method's tolerance in inches; 0 until the method first runs.
extern double gFairTolerance;

// The point joins the curve's defining points by kind (spline, NURB curve, B-spline); others unchanged.
void InsertCurvePoint(DrawingEntity* curve, const Vec3& point);
// The fewest vertices a curve keeps before a point is removed (one more when it is closed); 10000 for
// kinds that never lose one.
int32_t MinimumVertexCount(DrawingEntity* curve);
// False when the curve has fewer vertices than its minimum; otherwise removes the point and answers true.
bool RemoveCurvePointChecked(DrawingEntity* curve, const Vec3& point);
// Removes the point by kind: polyline vertex, NURB curve, spline or B-spline point.
void RemoveCurvePoint(DrawingEntity* curve, const Vec3& point);
// The curve replaced by its degree-raised NURB curve, with undo, links and properties carried over;
// 1 done, 0 (nothing changed) when the kernel cannot.
int16_t ElevateCurve(DrawingEntity* curve);

void ShowFairToleranceField();
void FairToleranceCallback(const String* texts, const uint8_t* types, uint8_t lastFocused, int16_t mode);
// The curve itself when its control points can be faired; otherwise, once the user agrees, a new NURB
// curve of its shape (regenerated, not in the drawing); null when refused or impossible.
CurveEntity* ConvertToFairableCurve(DrawingEntity* curve);
// Fairs the curve's control points with the tolerance in one undo group; a curve that had to be
// converted is replaced by its NURB curve. 0 when the user refused or nothing could be done.
int16_t FairCurve(DrawingEntity* curve, double tolerance);
