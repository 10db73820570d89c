// Curves chained into closed planar profiles, and the closed-curve test the profile tools share.
#pragma once

#include <cstdint>

class DrawingEntity;
class DynArray;

// Chains the curves of the list (drawing entities) into closed planar profiles and covers them as the
// faces of the surface's body; true on success, false when they do not form a profile.
bool ChainProfileCurves(DynArray* curves, DrawingEntity* surface, DynArray* out, int16_t flags);
// True when the curve's ends at t = 0 and t = 1 lie within 0.0001 of each other.
bool IsCurveClosed(DrawingEntity* curve);
// The regeneration of a profile surface (subtype 36): its curves (kind-77 links) chained and covered as
// its body; true when the surface got a body.
bool RegenerateProfileSurface(DrawingEntity* surface);
