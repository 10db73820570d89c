// Kernel operations behind surface constructions that have no other user: the skin between two curves, the
// blend of two sheets, the deformed face, the n-sided patch against two sheets' edges and the skin with
// options per section. Each binds its sheet to the surface entity or reports the failure once.
#pragma once

#include <cstdint>

class DrawingEntity;
class DynArray;
class SurfaceEntity;

// The skin between the two curves with the surface's fifth value as its section count. 1 when bound.
int16_t AcisSkinTwoCurves(DrawingEntity* first, DrawingEntity* second, SurfaceEntity* surface);
// The blend sheet between the two sheets. 1 when bound.
int16_t AcisBlendSheets(DrawingEntity* first, DrawingEntity* second, SurfaceEntity* surface);
// The source's face (id: the surface's body index) deformed through the constraint entities with the mode
// (option A) and constraint count (iso-line count V). 1 when bound.
int16_t AcisDeformFace(DrawingEntity* source, DynArray* constraints, SurfaceEntity* surface);
// The n-sided patch over the second input's edge curves, constrained by the first, with the count and
// option. 1 when bound.
int16_t AcisNSidedPatchWithEdgeConstraints(DrawingEntity* first, DrawingEntity* second, int32_t count,
                                           int16_t option, SurfaceEntity* surface);
// The skin through the curves (at least three) with per-section options from option A and the values.
// 1 when bound.
int16_t AcisSkinWiresPerSection(DynArray* curves, SurfaceEntity* surface);
