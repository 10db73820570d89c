// Net surfaces through two families of crossing curves or section edges, and the kernel edge that a
// section item stands for.
#pragma once

#include <cstdint>

class BODY;
class DrawingEntity;
class DynArray;
class EDGE;
class outcome;

// The net through the u and v items bound double-sided to the entity: through their section edges when
// any item is a solid or a surface, else through their wires. 1 when bound; 0 for an empty list (silently)
// or a failed net (reported, naming nothing, only when `report` is set).
int16_t AcisNetSurface(DynArray* u, DynArray* v, DrawingEntity* entity, int16_t report);
// The net through the items' wires (items without one skipped; at most 100 each way), with the entity's
// third and fourth values as the kernel's two flags.
outcome AcisNetWires(outcome& result, DynArray* u, DynArray* v, DrawingEntity* entity, BODY** body);
// The net through the items' section edges: the first u item's edge id is the entity's first value, the
// others' its second; the v items' its third and fourth (at most 50 records each way).
outcome AcisNetSections(outcome& result, DynArray* u, DynArray* v, DrawingEntity* entity, BODY** body);
// The kernel edge item `index` stands for: a surface's edge of the id on a copy of its body; a solid's
// edge of the id on its own body, or, when the solid has a face of `faceId`, the same edge of a one-face
// sheet copied from that face; a curve's first wire edge. Null when there is none.
EDGE* AcisSectionEdge(DynArray* items, int index, int32_t edgeId, int32_t faceId);
// The body's edge lying on the same curve as `edge` (ten samples over its range agree within SPAresabs),
// or null.
EDGE* AcisFindCopiedEdge(EDGE* edge, BODY* body);
