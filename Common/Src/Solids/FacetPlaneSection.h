// The section of an entity's facets by a plane, as segment curves: the cut of meshes, where the kernel has
// no body to slice.
#pragma once

#include <cstdint>

class DrawingEntity;
class DynArray;
struct Vec3;

// Cuts the facets of the mesh, solid or surface (GetEntityFacets, mode 2) by the plane through `point` with
// `normal`; with more than one section point, a line entity of segment pairs through them is drawn and
// appended to `out` (DrawingEntity pointers; the caller owns it, it is not in the drawing). 1 when a curve
// was appended.
int16_t SectionFacetsWithPlane(const Vec3& point, const Vec3& normal, DrawingEntity* entity, DynArray* out);
