// Any curve replaced by a handle spline (a B-spline of subtype 4: anchors, then one handle each, a cubic
// Bezier segment between neighbouring anchors), for the places that need every curve as cubic pieces.
#pragma once

#include "Foundation/Vec3.h"

#include <cstdint>
#include <vector>

class BSplineEntity;
class CurveEntity;

// The fit's working state: the samples in parameter order and the spline being built.
struct HandleFitState {
    std::vector<double> parameters; // ascending
    std::vector<Vec3> points;       // the anchors
    std::vector<Vec3> tangents;     // the curve's tangent at each anchor
    int32_t capacity = 250;
    double handleFactor = 0.390625;
    double tolerance = 0.005;
    CurveEntity* curve = nullptr;
    BSplineEntity* result = nullptr;
};

// A new handle spline within the tolerance of the curve (0 uses 0.005), not in the drawing; 1 with it in
// `out`, 0 when none was made.
int16_t FitBSplineToCurve(CurveEntity* curve, BSplineEntity** out, double tolerance);
// Inserts a sample in parameter order; a parameter outside every interval between the samples is not
// inserted. 1 when inserted.
int16_t InsertHandleSample(double t, const Vec3& point, const Vec3& tangent, HandleFitState& state);
// Sets the handles (points n..2n-1) of the anchors (0..n-1) to the factor times the shorter of the
// neighbouring chords, along their present directions.
void SizeHandles(Vec3* points, int32_t n, double factor);
// Adds samples where the spline strays furthest from the curve until it keeps within the tolerance.
void RefineHandleSpline(HandleFitState& state);
// One refinement sample and the spline built again; 0 when refused (full, or a parameter taken).
int16_t AddHandleSample(double t, const Vec3& point, const Vec3& tangent, HandleFitState& state);
