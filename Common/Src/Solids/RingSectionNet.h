// The ring-section net surface: a net through a closed ring of curves and cross sections across them,
// the sections placed until the net follows the ring within 0.001.
#pragma once

#include <cstdint>

class DrawingEntity;
class DynArray;
class SurfaceEntity;

// What the section function works from: the ring curves in ring order (the first again at the end) and
// the tolerance.
struct RingContext {
    DynArray* ringCurves;
    double tolerance;
};

// The working record of one ring-section surface, zero-filled at its start.
struct RingSectionState {
    SurfaceEntity* surface;
    double parameters[300]; // ascending; at most 199 used
    DrawingEntity* sections[200];
    int16_t count;
    DrawingEntity* firstRingCurve[2]; // the ring's first curve, held twice; refinement needs both
    RingContext* context;
    DrawingEntity* (*sectionFunction)(double t, RingContext* context);
};

// The section across the ring at t: the closed B-spline through every ring curve's point at t, leaving its
// seam as it enters it; a point where two neighbouring curves meet. A new entity, not in the drawing;
// null when a curve cannot be evaluated.
DrawingEntity* RingSectionAt(double t, RingContext* context);

// 1 when the first net surface through the sections at 0, 1/3, 2/3 and 1 of the ring curves (at least
// two, the first repeated at the end) was built into the surface (a working one when it is null), then
// refined; 0 when no section at 0 or at 1 exists or that first net fails. The sections are deleted before
// it returns; `record`, when given, keeps the run's parameters and count (its section pointers cleared).
int16_t MakeRingSectionSurface(DynArray* ringCurves, SurfaceEntity* surface,
                               RingSectionState* record = nullptr);
