// The tangent-cover net: a cover over boundary curves and surfaces, leaving tangent to the surfaces.
#pragma once

#include <cstdint>

class DynArray;
class SurfaceEntity;
struct Vec3;

// Boundaries: entities in ordinal order (curves or surfaces); guides: curves (may be empty). The kernel's
// tangent cover first; else a net of the four chained boundary curves and cross curves between them,
// leaving the neighbouring surfaces across their edges. 1 when the surface got a new body, else 0.
int16_t BuildTangentCoverNet(SurfaceEntity* surface, DynArray* boundaries, DynArray* guides);

// The two families of the fallback net into U and V (both emptied first; every curve in them is a new one
// the caller deletes, with DeleteCurveLists): boundary curves 0 and 2 with the cross curves between them,
// and boundary curves 3 and 1 with theirs. The surface's span count (its sixth value) below 2 becomes 2,
// and gives span count - 1 spans each way. False, with nothing left in the families, unless the
// boundaries chain into exactly four curves.
bool MakeCoverNetFamilies(SurfaceEntity* surface, DynArray* boundaries, DynArray* u, DynArray* v);
// Deletes every curve the two lists hold and empties them.
void DeleteCurveLists(DynArray* u, DynArray* v);
// Pulls a cross curve's direction points (points[2] of its start points[0], points[3] of its end
// points[1]) that lie farther from their end than the chord back to half the chord, along their
// direction.
void ClampDirectionPoints(Vec3 points[4]);
