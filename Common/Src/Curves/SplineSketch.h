// The spline palette's freehand sketch: samples of a held drag become a faired NURB curve, closed
// smoothly when the sketch ends with Ctrl held.
#pragma once

#include <cstdint>

class ACurveEntity;
class BSplineEntity;
class DrawingEntity;
struct Vec3;

// Set while Ctrl is held during a sketch: the sketch is closed back to its first sample.
extern int16_t gSketchClosed;

// The B-spline refitted through n points spaced evenly along it, n = length / view width x 40 kept
// within 2 ... 4000 (the scratch buffer's size); the number of points used, 0 when it cannot.
int32_t ResampleSketchCurve(BSplineEntity* spline, double viewWidth);
// A subtype-20 NURB curve's second and second-to-last control points moved so that its seam is smooth.
void CloseSketchCurve(ACurveEntity* curve);
// The NURB curve of the samples (at least five), faired with the view width's tolerance, added to the
// drawing in one undo group; null when it cannot be made.
ACurveEntity* MakeSketchCurve(const Vec3* samples, int32_t n, bool closed, double viewWidth);
// The solid or surface and its face that the sketch on a surface draws on.
extern DrawingEntity* gSketchSurface;
extern int32_t gSketchFaceId;

// The point moved along the view direction onto the nearest face of the entity met from the eye, with
// that face's (u, v); the point unchanged and (0.5, 0.5) when no face is met.
void ProjectPointOntoFace(DrawingEntity* entity, Vec3* point, double* u, double* v);
// The on-surface B-spline (subtype 6) of the points and their (u, v) on the face, linked from the
// entity; made when *spline is null, else updated. False when it cannot be built.
bool BuildSurfaceSpline(BSplineEntity** spline, DrawingEntity* entity, int32_t faceId, const Vec3* points,
                        const double* uv, int32_t count);

// Ctrl down closes the sketch, Ctrl up opens it again.
int SketchCtrlHook(int arg);
