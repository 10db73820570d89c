// What the surface rebuild and the tangent cover ask of the kernel: tolerant topology, whether a face can
// be rebuilt from its iso-curves, and the cover held tangent to its neighbours.
#pragma once

#include <cstdint>

class CurveEntity;
class DrawingEntity;
class DynArray;
class SurfaceEntity;

// True when the entity's body has tolerant edges or vertices; their numbers go to the counts (either
// may be null). The mode is not used (0).
bool AcisCountTolerantTopology(DrawingEntity* entity, int16_t mode, int32_t* edges, int32_t* vertices);
// True when the surface's body has more than one loop, or its first face is a plane, a cone with an
// elliptic edge whose ends lie more than 0.001 apart, a spline of degree below 2 either way, or a face
// with a corner of its parameter box off its edges (trimmed). `loops` gets the body's number of loops when
// they can be counted (left as it was otherwise). False without a body.
bool AcisIsIrregularFace(DrawingEntity* surface, int32_t* loops);
// A new curve entity of the body's edge with the id, as the edge runs in model space (not the sampled
// curve the entity shows), carrying the id; not in the drawing. 1 with it in `out`; 0 without that edge.
int16_t AcisEdgeCurveById(DrawingEntity* entity, int32_t edgeId, CurveEntity** out);
// The n-sided cover over the boundaries (curves, and surfaces whose bounding edge each boundary's
// parameter record names) held tangent to the surfaces, along the guides when there are any, bound to
// the surface; its flattening is the surface's first value (0.65 outside 0 to 1). Not reported: a caller
// that has another way goes on to it. 1 when bound.
int16_t AcisTangentCover(SurfaceEntity* surface, DynArray* boundaries, DynArray* guides);
