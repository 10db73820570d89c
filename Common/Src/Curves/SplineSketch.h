// The spline palette's freehand sketch: samples of a held drag become a faired NURB curve, closed
// smoothly when the sketch ends with Ctrl held.
#pragma once

#include <cstdint>

class ACurveEntity;
class BSplineEntity;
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
// Ctrl down closes the sketch, Ctrl up opens it again.
int SketchCtrlHook(int arg);
