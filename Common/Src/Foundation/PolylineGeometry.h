// Routines over point sequences and segment sets: thinning a polyline, putting loose segments into
// chain order and joining them, slicing faceted faces by a plane, nearest points on entities and float
// polylines, rubber-band rectangles, a circle tangent to three curves, and a small dense linear solver.
// A segment set holds n points, points 2k and 2k + 1 being the ends of segment k.
#pragma once

#include <cstdint>

class CurveEntity;
class DrawingEntity;
struct GLFacet;
struct Vec3;
struct Vec3f;

// Removes points in place while the polyline stays within tolerance of the unsimplified input; the count
// left goes to outCount. 1, or 0 when the reference copy cannot be allocated.
int SimplifyPolyline(double tolerance, Vec3* points, int n, int* outCount);
// One pass of SimplifyPolyline, measured against the reference polyline. Answers 1.
int SimplifyPolylinePass(double tolerance, const Vec3* reference, int nReference, Vec3* points, int n,
                         int* outCount);
// 1 when m lies within tolerance of a segment of the polyline, measured perpendicularly inside it.
int IsNearPolyline(const Vec3* points, int n, const Vec3& m, double tolerance);

// Reorders a segment set in place into chain order, flipping segments as needed, and draws each placed
// segment in the current view. Answers 1.
int OrderSegmentsByNearestEnd(Vec3* segments, int n);
// Joins a segment set into one polyline (ends within 0.005 join), drawing the joins. The chain is
// allocated with AllocBlock and owned by the caller. 1, or 0 with a null chain when memory runs out.
int ChainSegments(const Vec3* segments, int n, Vec3** outChain, int* outCount);

// Cuts every face (vertex indices into vertices; the fourth is -1 for a triangle) by the plane. The
// segment array (two points a face, AllocBlock, owned by the caller) is returned even when nothing is
// cut; outCount receives the number of points in it.
void SliceFacesByPlane(const GLFacet* faces, const Vec3f* vertices, int nFaces, const Vec3& planePoint,
                       const Vec3& normal, Vec3** outSegments, int* outCount);

// The model point of the entity's displayed shape nearest to the point as seen in the current view.
// 1 when one was found.
int NearestPointOnEntityInView(DrawingEntity* entity, const Vec3& point, Vec3* out);
// Nearest point, local direction and arc-length parameter on a float polyline (n >= 2); beyond an end
// the parameter extrapolates the end segment. Answers 1.
int NearestPointOnFloatPolyline(const Vec3f* points, int n, const Vec3& p, Vec3* out, Vec3* direction,
                                double* parameter);
// The closed rectangle in view coordinates whose diagonal joins a and b as projected in the current view.
int ScreenRectangleFromDiagonal(const Vec3& a, const Vec3& b, Vec3 out[5]);

// The centre and tangent points of a circle touching the three curves, found by iteration from the
// points given (which are moved in place). 1 when it settled, else 0.
int FitCircleTangentToThreeCurves(CurveEntity* curves[3], Vec3 points[3], Vec3* centre, Vec3 outPoints[3]);

// Solves A x + c = 0 for n <= 8 unknowns; each row holds n coefficients and the constant. The row
// pointers end permuted and the rows reduced. 1, or 0 for a singular system.
int SolveLinearSystem(int n, double** rows, double* x);
