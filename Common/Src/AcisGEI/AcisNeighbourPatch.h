// Patch surfaces between neighbours: a gap bounded by curves and by edges of neighbouring surfaces filled
// with one face, tangent to those surfaces.
#pragma once

#include <cstdint>

class BODY;
class DrawingEntity;
class DynArray;
class EDGE;
class ENTITY_LIST;
class FACE;
class SurfaceEntity;

// Fills the boundary (curves, and surfaces whose edge each boundary item's parameter 5 names) with a
// patch bound to the patch surface entity: covered in one step along the guides when there are any, else
// covered, healed to the neighbours and covered again tangent to them. 1 when bound.
int16_t AcisPatchFromBoundary(SurfaceEntity* patch, DynArray* boundary, DynArray* guides);
// The patch without guides. At most 40 boundary edges: a longer boundary is refused with a message. The
// boundary entities' usage marks are put back as they were when it ends. 0 without a report when there
// is no edge, wire or first face; 0 after one report when healing or the final cover fails.
int16_t AcisStitchedPatch(SurfaceEntity* patch, DynArray* boundary);
// The patch with guides: one cover over the curves' edges (held in position) and the neighbours' own
// edges (held tangent), not sewn to them. 0 after one report when the boundary is empty or the cover fails.
int16_t AcisGuidedPatch(SurfaceEntity* patch, DynArray* boundary, DynArray* guides);

// The face as a sheet healed together with the bodies of the stitch list (which receives the sheet); the
// first healed body, or null.
BODY* AcisStitchPatchFace(FACE* face, ENTITY_LIST& stitch);
// The edge with the id of a copy of the surface's body; the copy (or, for a surface of several faces, the
// edge's first face unhooked from it) joins the stitch list, a one-face surface only while its usage mark
// is 0. Null when there is no such edge.
EDGE* AcisNeighbourEdge(SurfaceEntity* surface, int32_t edgeId, ENTITY_LIST& stitch);
// One wire of the edges (mode 1; any other mode gives null): united one by one, else made at once, else
// healed into regions; null when none of these gives one.
BODY* AcisWireFromEdges(EDGE** edges, int count, int16_t mode);
// The first face over the wire: its plain cover (a tiny one healed as an open sheet, a larger one smoothed
// as a deformable surface), or when that fails its advanced cover; null when neither gives a face.
FACE* AcisCoverBoundaryWire(BODY* wire);
// The body healed alone, when that leaves it open; null otherwise.
BODY* AcisHealOpenSheet(BODY* body);
// The edge with the id of the entity's own body (exact), or null.
EDGE* AcisEntityEdgeById(DrawingEntity* entity, int32_t edgeId);
