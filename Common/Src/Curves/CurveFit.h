// Curves made from other curves: the adaptive fit of a through-point B-spline to a point-and-tangent
// function, and what is built on it (joining two curves, simplifying a curve, projecting a curve by
// sampling); B-splines through point lists; the end-to-end chain of a set of curves; the points of a curve.
#pragma once

#include <cstdint>
#include <vector>

class BSplineEntity;
class CurveEntity;
class DrawingEntity;
class DynArray;
struct Vec3;

// Point and tangent of f at t in 0..1; 0 when f cannot answer there.
using FitEvaluator = int16_t (*)(double t, void* data, Vec3* point, Vec3* tangent);

// One fitting run: the samples in parameter order, the B-spline being fitted (which the caller may give
// as a first approximation and which is the result, the caller's), the function and the tolerance.
struct FitContext {
    std::vector<double> parameters;
    std::vector<Vec3> samplePoints;
    std::vector<Vec3> sampleTangents;
    int32_t capacity = 250;
    BSplineEntity* spline = nullptr;
    FitEvaluator evaluate = nullptr;
    void* data = nullptr;
    double tolerance = 0.001;
    bool endSlopes = false;
};

// Refits through 11, 22, 44 ... samples until 50 test points lie within the tolerance. The
// regeneration's result; 0 when no start could be made.
int16_t FitByDoubling(FitContext& fit);
// Refines around fixed windows, adding a sample wherever f strays from the B-spline.
int16_t FitByWindows(FitContext& fit);
// Inserts a sample in parameter order; an equal parameter is not inserted twice. 1.
int16_t InsertFitSample(double t, const Vec3& point, const Vec3& tangent, FitContext& fit);

// One curve through A and B (a kernel join when the kernel can, else a fit within the tolerance), not in
// the drawing; 1 with it in `out`.
int16_t JoinCurves(CurveEntity* a, CurveEntity* b, double tolerance, CurveEntity** out, int16_t check);
// Whether the curve is straight: its ends more than 0.0001 apart and its points at tenths of its range
// in line with them.
bool IsStraightCurve(CurveEntity* curve);
// A through-point B-spline within 0.001 of the curve, or with straightTest a two-point polyline when the
// curve is straight; 1 with it in `out` (not in the drawing).
int16_t SimplifyCurve(CurveEntity* curve, CurveEntity** out, int16_t straightTest);
// A B-spline fitted to the function within 0.001, its end slopes from the function's end tangents.
int16_t FitBSplineToFunction(FitEvaluator evaluate, void* data, BSplineEntity** out);
// The outer edge of a flange along the edge curve on the face entity's body: each edge point carried
// across the edge in the face's tangent plane by the distance (with `side`, along whichever face
// direction lies more across the edge), then turned by the angle (degrees) about the edge's tangent; a
// B-spline within 0.005, not in the drawing. 1 with it in `out`.
int16_t FlangeCurveFromEdge(DrawingEntity* face, CurveEntity* edge, double distance, double angle,
                            int16_t side, CurveEntity** out);
// The curve carried the distance across the face entity's body along its iso-curves (or, where it has
// none, its section across the curve), a B-spline within 0.001, not in the drawing. 1 with it in `out`.
int16_t OffsetCurveOnFace(DrawingEntity* face, CurveEntity* curve, double distance, CurveEntity** out);

// What a fit of a kernel edge evaluates: the edge and its parameter range, and room for the fit's use.
struct CurveEvaluatorSource {
    void* edge = nullptr;
    double start = 0;
    double end = 0;
    double work[4] = {0, 0, 0, 0};
};
// Position and first derivative at the fraction x (0 to 1) of the source; 0 when it cannot answer.
using CurveEvaluator = int16_t (*)(double x, CurveEvaluatorSource* source, Vec3* position, Vec3* derivative);
// A new B-spline fitted to the curve that the evaluator answers; 1 with the entity, else 0 and none.
int16_t FitCurveFromEvaluator(CurveEvaluatorSource source, CurveEvaluator evaluate, BSplineEntity** out);

// The common maker of B-splines from point lists: type 4 makes a handle spline (handles built), any other
// type a spline of that subtype (type 1: the points plus two end-slope points). An entity already in
// *entity is reused; else a new one is stored there (null when none could be made). 1 on success.
int16_t MakeBSplineThroughPoints(const Vec3* points, int32_t count, int constructionType,
                                 BSplineEntity** entity);
// The curves of `in` in chain order into `out` (not reversed): from the first curve when
// keepFirstAsStart, else from a curve touching only one other; unless chainOnly the unchained curves
// follow. 1, or 0 for an empty list.
int16_t ChainCurves(const DynArray* in, DynArray* out, int keepFirstAsStart, double tolerance, int chainOnly);
// Reverses curves of the chain so that each starts where the one before ends. 1, 0 for fewer than two.
int16_t OrientCurveChain(DynArray* list, double tolerance);
// A new array (FreeBlock) of the curve's points: a polyline's vertices, else its display points; their
// number in *count. 0 when there are none.
int16_t CopyCurvePoints(DrawingEntity* curve, int32_t* count, Vec3** points);
