// The surface commands of the pack palettes that live with the other surface commands.
#pragma once

#include <cstdint>

class BSplineEntity;
class DrawingEntity;
class SurfaceEntity;

// The polyconic surface command: surfaces whose cross sections are conics set by longitudinal control
// curves, in seven methods on the prompt bar's drop-down (option list 13). The aircraft pack starts it
// with 1. Runs until gCommandState is set.
void PolySurfCommand(int16_t start = 1);

// The polyconic command's Ctrl hook: a Ctrl tap (press time -1) asks for the tolerance new infinite planes
// take; 1 when it asked.
int PolySurfToleranceHook(int flag);

// A straight two-point B-spline carrying rho as its height (z = 100 rho), owned and added to the drawing:
// over the curve's x extent when the curve starts along the X axis and has extents, else from x = 0 to 10.
// Null when it cannot be made.
BSplineEntity* MakeRhoLine(DrawingEntity* curve, double rho);

// One build of a method (1-7) from its picks in pick order (null for a pick that took nothing), the conics
// of method 2's third pick and method 5's two edge ids. Unaccepted picks build nothing. On success the
// surface is in the drawing with its inputs linked (kind 18) in the method's order and its creation and
// that of its generated line are one undo group; a surface that does not build leaves neither it nor the
// line behind. outOfMemory when the surface could not be allocated.
struct PolySurfBuild {
    SurfaceEntity* surface = nullptr;
    DrawingEntity* line = nullptr;
    bool outOfMemory = false;
};
PolySurfBuild BuildPolySurface(int16_t method, DrawingEntity* const* picks, int count,
                               DrawingEntity* const* conics, int conicCount, const int32_t* edgeIds);
