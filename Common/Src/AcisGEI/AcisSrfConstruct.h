// Kernel operations behind surface constructions that have no other user: the skin between two curves, the
// blend of two sheets and the skin with options per section. Each binds its sheet to the surface entity or
// reports the failure once.
#pragma once

#include <cstdint>

class DrawingEntity;
class DynArray;
class SurfaceEntity;

// The skin between the two curves with the surface's fifth value as its section count. 1 when bound.
int16_t AcisSkinTwoCurves(DrawingEntity* first, DrawingEntity* second, SurfaceEntity* surface);
// The skin through the curves (at least three) with per-section options from option A and the values.
// 1 when bound.
int16_t AcisSkinWiresPerSection(DynArray* curves, SurfaceEntity* surface);
