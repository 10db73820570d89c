// A body's display curves as curve entities: its edges (with their ids and the ids of the faces either
// side), its silhouettes for a view and its faces' iso-lines; and the box of an entity's kernel entity.
#pragma once

#include "Foundation/Vec3.h"

#include <cstdint>

class DrawingEntity;
class DynArray;

// Mode 0: one polyline curve per edge of the entity's body, appended to `edges` (DrawingEntity pointers,
// owned by the caller). Mode 1: the silhouettes of every curved face as seen from the eye towards the
// target, appended to `silhouettes`, each carrying the face's id as its first face id. 0 without a body or
// when the kernel fails.
int16_t AcisBodyCurves(DrawingEntity* entity, int mode, const Vec3& eye, const Vec3& target, DynArray* edges,
                       DynArray* silhouettes);
// With edges set, a curve of every edge of the body appended to `edges`; with a silhouette mode other than
// 0, the silhouettes of its curved faces seen from the eye towards the reference point appended to
// `silhouettes`. Each curve takes the entity's properties and is the caller's. 0, with nothing appended,
// without a body or when the kernel fails.
int16_t BodyEdgesAndSilhouettes(DrawingEntity* entity, int edges, int silhouetteMode, const Vec3& eye,
                                const Vec3& reference, DynArray* edgeCurves, DynArray* silhouetteCurves);
// A solid's edge curves copied (and moved) with its body take the ids of the body's edges they lie on, and
// the ids of the faces either side, when there are as many curves as edges: each curve is matched to the
// edge whose samples start, pass the middle and end where the curve's points do. Curves that match no edge
// keep their ids. 0 without a body or with another number of curves.
int16_t AcisSyncEdgeCurveIds(DrawingEntity* entity);
// nu iso-lines of constant u and nv of constant v on every face, as new curve entities (with the
// entity's display properties) appended to the list; 0 without a kernel entity or with no lines asked for.
int16_t AcisMakeIsoCurves(DrawingEntity* entity, int nu, int nv, DynArray* list);
// Widens the box by the placed box of the entity's kernel entity (a curve without one: its edge made for
// it). Extend 0 resets the box first; its other bits are ExtendBoundingBox's options. 0 without a box.
int16_t AcisGetEntityBox(DrawingEntity* entity, int16_t extend, Vec3& minimum, Vec3& maximum);
// The positions of the body's vertices, at most `capacity`; their number.
int32_t AcisGetVertices(DrawingEntity* entity, Vec3* buffer, int32_t capacity);
