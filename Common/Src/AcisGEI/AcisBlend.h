// Fillets, rounds, chamfers and corner cuts of blend features: their regeneration from a copy of the base
// solid's body, the item machinery they share (edges by id or face pair, ranges, corners), point radii,
// and the sharp-edge test of the fillet command.
#pragma once

#include "Kernel/Outcome.h"

#include <cstdint>

class BODY;
class DrawingEntity;
class EDGE;
class ENTITY;
class ENTITY_LIST;
class FACE;
class SolidEntity;
class VERTEX;
class SPAposition;
class SPAunit_vector;
class curve;
class var_radius;
struct Vec3;

// The link kind from a blend feature to the solid it was made on.
constexpr int kBaseSolidLink = 53;

// Deletes a working body that was not bound (null or already deleted: nothing).
void AcisDeleteUnboundBody(BODY* body);
// The unit normal of the face's surface at the point nearest `point` (both in the body's own space),
// placed by the body's transform, whatever the face's sense; false without a surface.
bool AcisPlacedSurfaceNormal(FACE* face, const SPAposition& point, SPAunit_vector* normal);

// ---- Item values (the feature's parameter tables) ----

// The item's values 1 to 4 (parameters 1, 2, 13 and 14 of its table); 0 and nothing written when the item
// has no table.
int16_t GetBlendItemValues(SolidEntity* feature, int32_t itemId, double values[4]);
// Radius point k (from 1): the id of its edge (parameter 5), its radius (1) and its fraction along the
// edge (2); 0 and nothing written when there is no such point.
int16_t GetPointRadiusParams(SolidEntity* feature, int32_t point, int32_t* edgeId, double* radius,
                             double* fraction);
// The number of the feature's items, and the id of item i (from 0); false beyond the list.
int AcisBlendItemCount(SolidEntity* feature);
bool AcisBlendItemId(SolidEntity* feature, int item, int32_t* id);

// ---- Fillets and rounds of subtypes 175, 176, 177 and 211 ----

// Rebuilds the feature from two copies of its base solid's body (link kind 53), retrying once on the
// second; 1 when a body was bound. A failure is reported once, naming no entity, and leaves the feature's
// body and ids as they were. "bl_remote_ints" is set around the run when the feature asks for it, and is
// back at 0 on every way out.
int16_t AcisRegenFillet(SolidEntity* feature);
// Rounded chamfers of every item on the body in place; attempt 0 fixes all at the end, attempt 1 item by
// item. A feature without items fails with error 1.
outcome AcisVariableRound(SolidEntity* feature, BODY* body, int attempt);
// Chamfers each item's edges by its ranges; the last item's outcome decides.
outcome AcisAbhChamferItems(SolidEntity* feature, BODY* body);
// Appends the edges of one item (a face item: all its edges; an edge item: the edge by id, else the edge
// between its two faces, with its smooth sequence when chained). 0 only when a face item's face is gone.
int16_t AcisCollectItemEdges(SolidEntity* feature, BODY* body, int item, ENTITY_LIST& edges,
                             bool featureWide);
// The edges of every item in order; `value` gets the first value of the last item read. 0 only when a
// face item's face is gone.
int16_t AcisEdgeSequence(SolidEntity* feature, BODY* body, ENTITY_LIST& edges, double* value);
// The first edge of the first face that also bounds the second; null when either is gone or none.
EDGE* AcisEdgeBetweenFaces(BODY* body, int32_t faceId1, int32_t faceId2);
// The item's four range values by the feature's subtype and method (unchanged for other subtypes).
void AcisBlendItemRanges(SolidEntity* feature, int item, double* r1, double* r2, double* r3, double* r4);
// length x tan(angle in degrees).
double AcisLegFromAngle(double length, double angleDegrees);
// The vertices where more than two of the edges meet (appended to `corners`); with b >= 0 each gets a
// corner blend. The last corner, or null.
VERTEX* AcisVertexBlends(double a, const ENTITY_LIST& edges, double b, ENTITY_LIST& corners);
// The corners of all items, blended with the setback; the last corner or null.
VERTEX* AcisBlendCornerVertices(SolidEntity* feature, BODY* body, double setback);

// ---- Chamfers and fixed-width blends ----

// The equal-distance chamfer; may put its spare copy or a new copy of the base into `body`.
outcome AcisChamferEdges(SolidEntity* feature, DrawingEntity* base, BODY*& body);
// Constant chamfers of every item, fixed together at the end or (fixEachItem) item by item.
outcome AcisConstantChamfers(SolidEntity* feature, BODY* body, bool fixEachItem);
// 1 as soon as an item's first value differs from the first item's (count: items seen), else 0 with
// the count of all items.
int16_t AcisItemValuesDiffer(SolidEntity* feature, int* count);
// Fixed-width blends of every item; `guide` is not read. May put its spare copy into `body`.
outcome AcisFixedWidthBlends(SolidEntity* feature, EDGE* guide, BODY*& body, int16_t crossSection);
outcome AcisFixedWidthEdges(const ENTITY_LIST& edges, double width, int16_t crossSection);
outcome AcisFixedWidthCorners(SolidEntity* feature, BODY* body, const ENTITY_LIST& corners,
                              int16_t crossSection);

// ---- Corner cut ----

// Cuts off (convex) or fills (concave) the corner where the feature's edges meet, by a flat face through
// the points at the feature's first value along each edge. 1 when `body` holds the result; a kernel
// failure is reported once, naming no entity.
int16_t AcisCornerCut(SolidEntity* feature, BODY*& body);
// The point at the arc length from the edge's start (fromEnd 0) or end (1), placed by its body.
Vec3 AcisPointAlongEdge(EDGE* edge, double distance, int16_t fromEnd);
// 1 when the sheet face's normal agrees with the mean normal of the faces along the edges; `convex`
// tells whether the corner is convex.
int16_t AcisCornerSheetSide(FACE* face, const ENTITY_LIST& edges, int16_t* convex);
outcome AcisApplyCornerSheet(int16_t convex, int16_t same, BODY* sheet, BODY*& solid);

// ---- Point radii ----

// The variable round through the feature's radius points, on a new copy of the base put into `body`,
// the body scaled by `scale` for the blend.
outcome AcisVarRadiusBlend(SolidEntity* feature, BODY*& body, double scale);
// The radius through the feature's points (at most 20): by positions when they all lie on one edge, else
// by curve parameters found by sampling.
outcome AcisMakePointRadius(SolidEntity* feature, double scale, BODY* body, const curve* calibration,
                            var_radius*& radius);
// The parameter of the curve nearest the point among 100 even samples (the first of equals).
double AcisNearestCurveParam(const curve* c, BODY* body, const Vec3& point);

// ---- Corner rounds, edge rounds and face rounds ----

int16_t AcisConstantRounds(SolidEntity* feature);
int16_t AcisBlendEdges(SolidEntity* feature);
EDGE* AcisResolveBlendEdge(SolidEntity* feature, DrawingEntity* base, BODY* body, EDGE* edge);
int16_t AcisBlendFaceEdges(SolidEntity* feature);
// 1 when the entity's body has an edge of the id whose faces do not meet smoothly.
int16_t AcisIsSharpEdge(DrawingEntity* entity, int32_t edgeId);
// 1 when the first two faces of the edge meet tangentially at its middle (|N1 . N2| > 0.999); the normals
// are placed by the edge's own body, which `body` is.
int16_t AcisEdgeIsSmooth(ENTITY* body, EDGE* edge);
