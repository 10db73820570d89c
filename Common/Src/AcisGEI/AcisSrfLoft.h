// Lofts of surface entities between sections that are edges of solids and surfaces or curves.
#pragma once

#include <cstdint>

class DrawingEntity;
class DynArray;
class EDGE;
class SurfaceEntity;
struct Vec3;

// The loft through the section items in order (at most 100 sections: further ones replace the hundredth,
// so the last always ends the loft), along the guide curves when there are any. The first and fourth
// values give the section edges' ids (first section, the others), the fifth and sixth their faces'; the
// first and second values the end sections' tangent magnitudes; option word 0 makes the first section,
// second option word 0 the last, leave along its face or plane; the face id's low 16 bits are the
// perpendicular flag, the selected-face index's the arc-length flag. Items without an edge are skipped;
// fewer than two sections is a failure reported once. 1 when bound.
int16_t AcisLoftSections(DynArray* sections, DynArray* guides, SurfaceEntity* entity);
// The loft between two section items (edge ids: third and fourth values, face ids: fifth and sixth; a
// solid's edge taken on a one-face sheet of its face), along the guides when there are any. A missing
// section edge gives 0 silently; a kernel failure is reported once. 1 when bound.
int16_t AcisLoftCoedges(DrawingEntity* first, DrawingEntity* second, DynArray* guides, SurfaceEntity* entity);
// The loft from edges of the items (one each, ids by position in the entity's fields) to the entity's
// first defining point, leaving the point round it by the law vec(cos(t),sin(t),0). At most 10 items: more
// are refused with a message. An item without a body gives 0 silently. 1 when bound.
int16_t AcisLawLoft(SurfaceEntity* entity, DynArray* items);
// The edge of a one-point wire at the point (the wire is its owner); null when it cannot be had.
EDGE* AcisPointWire(const Vec3& point);
