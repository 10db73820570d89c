// Features that add material to a target solid along a profile, or cut it away: the rib (a thickened
// sheet of the profile trimmed to the target) and the sweep of a profile along edges of the target; and
// the classification of one planar region's edges against another's face.
#pragma once

#include <cstdint>

class BODY;
class DrawingEntity;
class DynArray;
class SolidEntity;
class outcome;
struct Vec3;

// The rib: the profile curves swept along 30 x the direction (at least across the target's box) into a
// sheet, thickened by the feature's first value on both sides, trimmed to the target, the pieces lying on
// the first curve's edge kept, and united with a copy of the target. 1 when bound to the feature; 0 after
// one report when the thickening or a boolean fails, 0 silently without edges or a target body.
int16_t AcisThickenSheet(DrawingEntity* target, SolidEntity* feature, DynArray* curves,
                         const Vec3& direction);
// The edges of the curves (at most 200) as one wire swept in place along 30 x the direction into a
// double-sided sheet; 1 with the sheet, 0 without an edge (silently) or after a report when the sweep fails.
int16_t AcisMakeRibSheet(DynArray* curves, const Vec3& direction, BODY** out);
// The pieces of the trimmed rib that lie on the first curve's edge (relation 2), united, when the body
// falls into several; else the body itself. Always 1.
int16_t AcisKeepRibPieces(BODY* trimmed, DynArray* curves, BODY** out);

// The edge-path sweep: the covered profile moved to the start of a path of the target's edges (the picked
// edges, their smooth sequences with the second option word, all edges of the first picked face with the
// third) and swept along it; option word not 0 unites it with a copy of the target, 0 takes it from the
// copy. The reference point (in/out) becomes the first point of the entity linked with kind 72 when there
// is one. 1 when bound; 0 after one report when the sweep or the boolean fails; 0 silently when the target
// has no body, the profile cannot be covered or no path edge is left.
int16_t AcisSweepProfileAlongEdges(DrawingEntity* target, SolidEntity* feature, DynArray* curves,
                                   Vec3* reference);
// The path of the feature's items in the target body's copy as one wire body (null when no edge is
// found); 0 after a report when a join fails (the path made so far kept), else 1.
int16_t AcisEdgePathWire(SolidEntity* feature, BODY* target, BODY** out);
// A duplicate of the profile carried from the reference point, its normal turned to the side of `side`,
// onto the path start with the normal along the tangent. Always 1.
int16_t AcisPlaceProfileOnEdgePath(DrawingEntity* profile, const Vec3& side, const Vec3& start,
                                   const Vec3& tangent, const Vec3& reference, DrawingEntity** placed);
// The profile's wire swept along the path's wire with the default sweep settings; the result is the new
// body or the profile's wire swept in place. Error 1 when either wire cannot be made.
outcome AcisSweepWireAlongWire(BODY* profile, BODY* path, BODY** result);

// How region A's edges lie against region B's first face, from each edge's relation to it: 2 when no
// edge lies inside it (relation 0), else 3 when every edge meets it with a known relation, else 1 when some
// edge has relation 1 or 2, else 0. B is tested on a double-sided copy and left as it is. 1 when both
// regions hold a kernel entity, else 0.
int16_t AcisClassifyRegionEdges(DrawingEntity* a, DrawingEntity* b, int16_t* regionClass);
