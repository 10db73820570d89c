// Curves made from other curves: the end-to-end chain of a set of curves, a B-spline fitted to any curve
// that an evaluator answers, and the points of a curve.
#pragma once

#include <cstdint>

class BSplineEntity;
class DrawingEntity;
class DynArray;
struct Vec3;

// What a fit evaluates: the kernel edge and its parameter range, and room for the fit's own use.
struct CurveEvaluatorSource {
    void* edge = nullptr;
    double start = 0;
    double end = 0;
    double work[4] = {0, 0, 0, 0};
};
// Position and first derivative at the fraction x (0 to 1) of the source; 0 when it cannot answer.
using CurveEvaluator = int16_t (*)(double x, CurveEvaluatorSource* source, Vec3* position, Vec3* derivative);

// A new B-spline through points of the curve that the evaluator answers at fractions 0 to 1; 1 with the
// entity, else 0 and none.
int16_t FitCurveFromEvaluator(CurveEvaluatorSource source, CurveEvaluator evaluate, BSplineEntity** out);
// A new B-spline through the points (construction type 1: a fitted curve through every point); *out stays
// null when none can be made.
void MakeBSplineThroughPoints(const Vec3* points, int32_t count, int constructionType, BSplineEntity** out);
// The curves of `in` ordered end to end into `out`, pieces turned round as needed.
void ChainCurves(const DynArray* in, DynArray* out, int reserved, double tolerance, int flag);
// A new array (FreeBlock) of the curve's points: a polyline's vertices, else its display points; their
// number in *count. 0 when there are none.
int16_t CopyCurvePoints(DrawingEntity* curve, int32_t* count, Vec3** points);
