// Fillets, rounds, chamfers and corner cuts of blend features: their regeneration from a copy of the base
// solid's body, the item machinery they share (edges by id or face pair, ranges, corners), point radii,
// the sharp-edge test of the fillet command, the general round's driver and its holdline rounds, blends
// between bodies and blend sheets between two entities.
#pragma once

#include "Kernel/Outcome.h"

#include <cstdint>
#include <functional>

class BODY;
class DrawingEntity;
class EDGE;
class ENTITY;
class ENTITY_LIST;
class FACE;
class SolidEntity;
class SurfaceEntity;
class VERTEX;
class SPAposition;
class SPAunit_vector;
class curve;
class var_radius;
struct Vec3;
struct bs3_curve_def;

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

// The edge with the id, else the first edge between the two faces; null when both are gone.
EDGE* AcisEdgeByIdOrFaces(BODY* body, int32_t id, int32_t faceId1, int32_t faceId2);
// Appends the edge's smooth sequence, or the edge alone when the sequence is empty.
void AcisSmoothSequenceOrEdge(EDGE* edge, ENTITY_LIST& edges);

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
// The steps the fixed-width and elliptic blends share: on the corners of all items first (`cornerBlends`
// on the body), else, on a spare copy put into `body`, each item's edges (its smooth sequence when chained
// and no corner was tried) by `itemBlend` with the item's id, stopping at the first failure.
outcome AcisCornersThenItems(SolidEntity* feature, BODY*& body,
                             const std::function<outcome(BODY*, const ENTITY_LIST&)>& cornerBlends,
                             const std::function<outcome(const ENTITY_LIST&, int32_t)>& itemBlend);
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

// ---- The general round (subtype 235) ----

// Rebuilds the round from a copy of its base solid's body (link kind 53, first; its guide entity is the
// second) by the method its codes and values choose, falling back to other methods and to looser
// resolutions (0.0005 and 0.005, put back on every way out; a body made so is made tolerant); 1 when a body
// was bound. A failure with a body is reported once naming the feature; an interrupt before a fallback
// ends it with nothing bound or shown.
int16_t AcisBlendDriver(SolidEntity* feature);
// 1 when the items' first values differ, or there are two or more items and the second method code is 22
// or more.
int16_t AcisBlendNeedsRounds(SolidEntity* feature);
// Constant rounds of every item whose edge carries no blend yet, fixed together at the end (with the
// corner rule of value 2) or item by item.
outcome AcisConstantRoundItems(SolidEntity* feature, BODY* body, bool fixEachItem);
// 1 when the edge already carries a face-face blend mark.
int16_t AcisHasBlendAttrib(EDGE* edge);
// One round from the last item's first radius to its second (form 4; other forms: constant) along the
// smooth sequences of every item.
outcome AcisTwoEndsRound(SolidEntity* feature, BODY* body);
// Elliptic rounds (semi-axes: each item's first and second radius), by the fixed-width blend's steps;
// `guide` is not read. May put its spare copy into `body`.
outcome AcisEllipticBlends(SolidEntity* feature, EDGE* guide, BODY*& body);
outcome AcisEllipticEdges(const ENTITY_LIST& edges, double radius1, double radius2);
outcome AcisEllipticCorners(SolidEntity* feature, BODY* body, const ENTITY_LIST& corners);
// The rolling-ball round of all items with its fallbacks (a tenth of the size, two ends on a fresh copy,
// the chord width where the faces are square); may put a new copy into `body`. `guide` is not read.
outcome AcisRollingBallBlend(SolidEntity* feature, EDGE* guide, DrawingEntity* base, BODY*& body);
// The edges of all items by each item's own chain flag (an item whose sequence cannot be made adds none),
// and the last item's first value.
void AcisCollectAllItemEdges(SolidEntity* feature, BODY* body, ENTITY_LIST& edges, double* radius);
// The fixed-width round of chord sqrt(2) r of all items when the first edge's faces are square; 1 when
// made, `result` the outcome of the try.
int16_t AcisChordWidthBlend(SolidEntity* feature, BODY*& body, outcome* result);
// 1 when the two faces of the list's first edge meet square at its start (|N1 . N2| < 0.00001).
int16_t AcisFacesPerpendicular(BODY* body, const ENTITY_LIST& edges);
// The constant round of all items guided by the edge (recorded with the marks; the engine's round is
// constant).
outcome AcisGuidedConstantRound(SolidEntity* feature, EDGE* guide, BODY* body);
outcome AcisConstantAbhBlend(const ENTITY_LIST& edges, EDGE* guide, double radius);
// The blend graph of the first edge added to the edges, and fixed; the outcome of the last call.
outcome AcisBlendGraphAndFix(const ENTITY_LIST& edges, EDGE* first);

// ---- Holdline rounds ----

// The round whose size the guide entity (a holdline on one face) sets: the kernel's holdline blend, else
// radii measured at up to 21 stations along the first item edge and a round through them, the first edge
// as its reference on attempt 1 and none on attempt 2. Works on `body` in place. An interrupt between
// stations ends it as an interrupted failure with nothing blended.
outcome AcisHoldlineSheetBlend(SolidEntity* feature, DrawingEntity* guide, DrawingEntity* base, BODY* body,
                               int attempt);
outcome AcisHoldlineBlend(SolidEntity* feature, DrawingEntity* guide, DrawingEntity* base, BODY* body);
// The station at the fraction of the edge: its position and the radius that touches the holdline and
// the other face (`faceId`, the face under the holdline, is found at the first station and kept). 1 when
// a radius within 0.01 was found.
int16_t AcisHoldlineStation(DrawingEntity* guide, EDGE* edge, BODY* body, DrawingEntity* base,
                            double fraction, int32_t* faceId, Vec3* position, double* radius);
// How far a ball of the trial radius, touching the reference face at the holdline point, is from touching
// the face `faceId` too.
double AcisHoldlineError(DrawingEntity* base, const Vec3& point, const Vec3& tangent, const Vec3& normal,
                         int32_t faceId, double radius);
// Ten radii over the range round the radius, halved round the best up to 5 times more while the best error
// is above 0.005; `depth` counts the halvings. 0 when the user stopped it.
int16_t AcisHoldlineRefine(DrawingEntity* base, int32_t faceId, const Vec3& tangent, const Vec3& point,
                           const Vec3& normal, double* radius, double* bestError, double range, int* depth);
// The radius through the stations' radii; 0 with the kernel's refusal in `result`.
int16_t AcisHoldlineRadius(BODY* body, const Vec3* positions, const double* radii, int count,
                           const curve* calibration, var_radius*& radius, outcome* result);

// ---- Blends between bodies (subtype 236) ----

// Rebuilds the feature by its form code: 1, 2 and 10 a cross blend between its two linked bodies at its
// first point (a surface among them first united and its seam rounded), 3 point radii with a tolerant
// retry at a tenth of the scale, 6 a round whose radius the second linked curve gives; 1 when bound.
int16_t AcisBodyBlend(SolidEntity* feature);
outcome AcisUniteSheetsAndRound(DrawingEntity* first, DrawingEntity* second, SolidEntity* feature,
                                BODY** body);
// Copies of both bodies, a surface's reversed when its reverse flag is set; 1 when both exist (on 0
// neither is left).
int16_t AcisCopyBodyPair(DrawingEntity* first, DrawingEntity* second, SolidEntity* feature, BODY** firstCopy,
                         BODY** secondCopy);
// For a surface entity: every face of the body made one-sided, and the body reversed when the entity's
// reverse flag is set and `reversedAlready` is not (a copy that took the flag already).
void AcisPrepareSheetBody(DrawingEntity* entity, BODY* body, bool reversedAlready = false);
// The edges to round after a union: new edges at the face, else the last new edge, else every edge
// between faces.
void AcisSeamEdges(BODY* body, int32_t faceId, ENTITY_LIST& edges);
// One cross blend between the feature's two picked entities near its first point: concave on attempt 1,
// convex on 2; fixed at once.
outcome AcisCrossBlend(SolidEntity* feature, BODY* body, int attempt);
int16_t AcisSplineRadiusBlend(SolidEntity* feature, BODY** body);
// A copy of the B-spline of the curve entity's kernel edge (the caller deletes it); 1 when made.
int16_t AcisCurveToSpline(DrawingEntity* curve, bs3_curve_def** spline);

// ---- Blend sheets (surface subtype 30) ----

// Binds to the sheet entity the round between its two inputs (surfaces, or a face of a solid each): with
// form code 0 first the union's seam made a blend sheet, then the cross blend at the help point, then the
// same with the other convexity under looser resolutions. 1 when bound.
int16_t AcisMakeBlendSheet(DrawingEntity* first, DrawingEntity* second, SurfaceEntity* sheet);
int16_t AcisBlendSheet(DrawingEntity* first, DrawingEntity* second, SurfaceEntity* sheet);
int16_t AcisSheetCrossBlend(DrawingEntity* first, DrawingEntity* second, SurfaceEntity* sheet, int attempt);
// The working bodies: a surface's copy (reversed by its flag), a solid's face with the stored id (value 3
// for the first, 4 for the second) as a one-face sheet. 1 when both exist (on 0 neither is left).
int16_t AcisSheetInputBodies(DrawingEntity* first, DrawingEntity* second, SurfaceEntity* sheet,
                             BODY** firstBody, BODY** secondBody);
// Reverses the body when its face nearest the sheet's help point faces away from it (the sheet must have
// exactly two stored points).
void AcisOrientTowardHelpPoint(SurfaceEntity* sheet, BODY* body);
// The edges of the united body that neither input had, with exactly two faces; each is drawn.
int AcisNewSeamEdges(BODY* united, const ENTITY_LIST& firstEdges, const ENTITY_LIST& secondEdges,
                     ENTITY_LIST& seams);
// Binds the faces of the body that have no id, all together as one sheet, to the sheet entity; 1 when
// bound.
int16_t AcisAttachNewFaces(BODY* body, SurfaceEntity* sheet);
