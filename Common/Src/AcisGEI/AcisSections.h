// Sections and intersections of bodies and swept curves, as new curve entities and points.
#pragma once

#include <cstdint>

class BODY;
class CurveEntity;
class DrawingEntity;
class DynArray;
class EDGE;
class FACE;
struct Vec3;

// The curves where the bodies of the two entities meet, appended to the list (the caller owns them), each
// tagged with the id of the first body's face it lies on. An infinite plane takes part as a disk reaching
// past the other body. Both bodies are left as they were. 0 for a missing or repeated entity, or when the
// kernel's slice fails (the list unchanged).
int16_t AcisSliceWithBody(DrawingEntity* first, DrawingEntity* second, DynArray* curves);
// The curves where the plane through the point with the normal cuts the entity's body, appended to the
// list (the caller owns them) and tagged with the faces they lie on; the body is left as it was. 1 when
// the cut was made.
int16_t AcisPlanarSection(DrawingEntity* entity, const double point[3], const double normal[3],
                          DynArray* curves);
// Gives the curves of a section the id of the body's face that each lies on (as first face id and edge
// id), curve i for graph edge i; only when the list holds exactly one curve per edge of the graph, so a
// list that held curves before the section is left untagged.
void AcisTagSectionCurves(BODY* graph, BODY* body, DynArray* curves);
// 1 when six evenly spread points of the edge (ends included) lie within 0.0001 of the face's whole
// surface, both taken where their bodies place them.
int16_t AcisEdgeLiesOnFace(EDGE* edge, FACE* face);
// The points where the curve meets the faces of the entity's body, face by face in the body's order,
// at most `most` of them into `points` and their number into *count. 1 also when the curve misses or
// cannot be made into an edge (count 0); 0 without a body or when the kernel fails (a failed face listing
// reported).
int16_t AcisIntersectCurveBody(DrawingEntity* entity, DrawingEntity* curve, int16_t most, Vec3* points,
                               int16_t* count);
// The curve where the sheets swept from the two curves along their directions meet (the first piece of
// their intersection), not in the drawing; 1 with it in `out`, 0 when the sweeps do not meet.
int16_t AcisIntersectSweptCurves(DrawingEntity* first, DrawingEntity* second, const double firstDirection[3],
                                 const double secondDirection[3], CurveEntity** out);
