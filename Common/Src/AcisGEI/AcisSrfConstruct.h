// Kernel operations behind surface constructions that have no other user: the skin between two curves, the
// blend of two sheets and the skin with options per section. Each binds its sheet to the surface entity or
// reports the failure once.
#pragma once

#include <cstdint>

class DrawingEntity;
class DynArray;
class SurfaceEntity;

// The skin between the two curves through the surface's fifth value's count of sections (2 to 100): the
// two curves and blends of one into the other evenly between them. 1 when bound.
int16_t AcisSkinTwoCurves(DrawingEntity* first, DrawingEntity* second, SurfaceEntity* surface);
// The skin through the curves (at least three) with per-section options from option A and the values.
// 1 when bound.
int16_t AcisSkinWiresPerSection(DynArray* curves, SurfaceEntity* surface);
