// Kernel edges and wires of the program's curves, edge queries and curve display points.
#pragma once

#include <cstdint>

class BODY;
class CircleEntity;
class CurveEntity;
class DrawingEntity;
class DynArray;
class EDGE;
class ENTITY;
class ENTITY_LIST;
class SPAtransf;
class String;
class SurfaceEntity;
class Transform;
struct NurbDataClass;
struct Vec3;

// ---- Kernel edges of curve entities ----
// Every builder takes the curve entity, the wire flag and the two outputs (edge, wire body), which start
// null. In edge mode a made edge is a bare edge that the caller owns; in wire mode the wire body is the
// caller's and the edge output holds the wire's own edge. Callers judge by the outputs. Degenerate input
// gives 0 without a message; kernel refusals are reported once where said.

// The kind's builder in edge mode: 1 with a new bare edge in `out`, else 0 and null.
int16_t AcisMakeEdge(DrawingEntity* entity, EDGE** out);
// The entity's kernel entity, or a new edge from AcisMakeEdge stored in the entity (it owns it); null
// when none can be made.
ENTITY* AcisGetOrMakeEntity(DrawingEntity* entity);
// A wire body of the point alone (the kernel's failure reported); the edge output stays null.
int16_t AcisMakeEdgePoint(const Vec3& point, EDGE** edge, BODY** wire);
// Kind 9: a two-point line edge; longer polylines only in wire mode (subtype 2: its point pairs).
int16_t AcisMakeEdgeLine(DrawingEntity* entity, int16_t wire, EDGE** edge, BODY** body);
// Kind 10: a circle or arc in the plane of Normal, angles from XAxis projected into that plane.
int16_t AcisMakeEdgeArc(DrawingEntity* entity, int16_t wire, EDGE** edge, BODY** body);
// Kind 11: the conic; rho 2 (Rho - 0.5) kept inside 0.001 ... 0.999.
int16_t AcisMakeEdgeConic(DrawingEntity* entity, int16_t wire, EDGE** edge, BODY** body);
// Kind 12: Bezier spans between the through-points joined into one B-spline (failures not reported).
int16_t AcisMakeEdgeSpline(DrawingEntity* entity, int16_t wire, EDGE** edge, BODY** body);
// Kind 13: subtypes 2 and 4 from their parallelogram, else (or when that fails) the kernel ellipse.
int16_t AcisMakeEdgeEllipse(DrawingEntity* entity, int16_t wire, EDGE** edge, BODY** body);
// Kind 16 by subtype (1 copy of the body edge, 2 interpolated, 10 helix family, 20 NURB data, else a
// copy of its own kernel edge).
int16_t AcisMakeEdgeNurb(DrawingEntity* entity, int16_t wire, EDGE** edge, BODY** body);
// Kind 17: subtype 1 through its points, 2 Bezier chain, 3 control points.
int16_t AcisMakeEdgeInterpolated(DrawingEntity* entity, int16_t wire, EDGE** edge, BODY** body);
int16_t AcisMakeEdgeBezier(DrawingEntity* entity, int16_t wire, EDGE** edge, BODY** body);
int16_t AcisMakeEdgeControlPoints(DrawingEntity* entity, int16_t wire, EDGE** edge, BODY** body);
// Kind 22: the edges of the group's chained members.
int16_t AcisMakeEdgeGroup(DrawingEntity* entity, int16_t wire, EDGE** edge, BODY** body);
// The edges of every entity of the list (entities without one skipped); the first edge in `edge`, and in
// wire mode one wire of them all (else the entity's own wire for a list of one, else a planar sheet). 1
// when an edge was made (and in wire mode a body).
int16_t AcisMakeEdgesOfList(const DynArray* entities, int16_t wire, EDGE** edge, BODY** body);
// The same by the name the cut tools call it: the curves' edges, the first in `firstEdge`, and with
// `makeWire` set their wire (or cover) in `wire`.
int16_t AcisMakeWireFromCurves(const DynArray* curves, int16_t makeWire, EDGE** firstEdge, BODY** wire);
// One new edge of the two edges' B-splines joined; 1 when the curves connect (`out` null when the kernel
// refused the edge).
int16_t AcisConnectSplineEdges(EDGE* a, EDGE* b, EDGE** out);
// One new edge through all the list's edges in order; 0 for an empty list or when nothing joins them
// (reported).
int16_t AcisJoinEdgeList(const ENTITY_LIST& edges, EDGE** out);
// Ellipse steps: the four-conic ellipse of subtypes 2 and 4, one conic quarter, the arc-length edge, and
// the closed edge trimmed to the entity's angles.
int16_t AcisMakeEllipseFromParallelogram(DrawingEntity* entity, int16_t wire, EDGE** edge, BODY** body);
EDGE* AcisMakeConicQuarter(const Vec3& start, const Vec3& end, const Vec3& corner);
EDGE* AcisArcLengthEdge(EDGE* edge, double tolerance);
EDGE* AcisTrimEllipseEdge(DrawingEntity* entity, EDGE* closed);
// The helix, spiral or spring edge of a kind-16 curve of subtype 10 by its axis mode S2, pitch R1,
// diameter R2, taper R3 (degrees) and height R4 (0: a flat spiral); 1 with the edge (in wire mode also
// its wire), 0 and both null for input that makes no curve.
int16_t AcisMakeHelix(DrawingEntity* entity, int16_t wire, EDGE** edge, BODY** body);
// Lays a path helix along the curve linked to it by kind 125; 1 when bent (outputs replaced), 0 with the
// outputs as they were when there is no path or the bend failed (reported).
int16_t AcisBendWireAlongCurve(DrawingEntity* entity, int16_t wire, EDGE** edge, BODY** body);
// Builds and binds the kernel edge of a subtype-4 B-spline from its Bezier segments; 1 when bound, 0 for
// any other entity or when no segment could be made.
int16_t AcisJoinEdges(DrawingEntity* entity);
// One cubic Bezier edge per segment of a subtype-4 B-spline (through-points first, then their outgoing
// handles), appended to the list (the caller deletes them); a segment whose handle coincides with its point
// is dropped with a beep. 1.
int16_t AcisBezierSegments(DrawingEntity* entity, ENTITY_LIST& segments);

// ---- Spline edges from control data ----

// An imported B-spline (knots: count + degree + 1) as a one-edge wire stored in the entity; always 1, the
// entity unchanged when the kernel refuses the data.
int16_t AcisMakeWireFromNurbArrays(int16_t degree, int16_t rational, int32_t count, int32_t knotCount,
                                   const double* knots, const Vec3* controlPoints, const double* weights,
                                   DrawingEntity* entity);
// Rebuilds the entity's edge with its B-spline control points transformed (weights and knots kept); 0
// when it has no edge to copy, else 1.
int16_t AcisTransformCurveControlPoints(DrawingEntity* entity, const Transform& transform);
// Joins exactly two curves into the target's edge (with `smooth`, only without a corner where they
// meet); 1 when joined.
int16_t AcisConnectCurveEntities(const DynArray* curves, DrawingEntity* target, int16_t smooth);
// 1 when the edge's curve has no corner.
int16_t AcisIsCurveSmooth(EDGE* edge);

// ---- Wires and curve entities from edges ----

// The wire of a polygon of linked curves (subtype 6) or of its members united; 1 with the wire.
int16_t AcisMakeWireFromPolygon(DrawingEntity* polygon, int linkKind, BODY** out);
// The polygon's members: its outline curves for subtypes 2 to 4, else the entities linked by the kind in
// ordinal order; their number.
int32_t CollectPolygonMembers(DrawingEntity* polygon, int linkKind, DynArray* members);
// The edge of a kind-16 curve's NURB record (in wire mode also its wire); reported kernel failures give 0.
int16_t AcisMakeEdgeFromNurbData(DrawingEntity* entity, int16_t wire, EDGE** edge, BODY** body);
// A new copy of the edge the curve stands for (its own, or the body edge of its id in the entity linked
// by kind 65); 1 with the copy.
int16_t AcisCopyCurveEdge(DrawingEntity* entity, EDGE** out);
// Builds the curve's edge again and binds it in place of the old one; 1 when bound.
int16_t AcisRebuildCurveEdge(DrawingEntity* entity);
// A new regenerated curve entity of the edge, placed by the transform, not in the drawing; mode 6, 4, 3
// keep free-form curves as kernel curves (6 trying a control-point B-spline first), others fit them. The
// resolution level goes into the entity (-1: 2). 1 with the entity.
int16_t AcisEdgeToCurveEntity(EDGE* edge, const SPAtransf& transform, int16_t mode, int level,
                              CurveEntity** out);

// ---- Curve display points and edge measures ----
// Fractions run from 0 to 1 over the edge's range in its curve's own parameters; positions come in and go
// out in drawing coordinates (placed by the owning body).

// The chord angle (degrees) of a curve resolution level; 0 for none.
double CurveResolutionOfLevel(int level);
// The edge's display polyline into `points` (room for the scratch capacity), `*count` the count asked
// for and then made: the kernel's faceter by the level's curve resolution, else the own sampler. With
// `ownSampler` the own sampler spaced by length does it all. 0 for a null edge or one without curve.
int16_t AcisFacetCurve(EDGE* edge, Vec3* points, int32_t* count, double tolerance, int16_t evaluate,
                       int16_t ownSampler, int level);
// The own sampler: the count by the curve's length and tolerance (a negative count taken as it is, a
// chord-height scaled one kept at most 4000), spaced by arc length or by parameter. `points` must hold
// 4000 points unless the count is negative. 0 for an edge without curve.
int16_t AcisSampleCurve(EDGE* edge, Vec3* points, int32_t* count, double tolerance, int16_t evaluate,
                        int16_t byLength);
int16_t SampleCurveByLength(EDGE* edge, Vec3* points, int32_t count);
int16_t SampleCurveByParameter(EDGE* edge, Vec3* points, int32_t count);
// Rebuilds the entity's float point list from its edge at its resolution level; 0 without an edge or
// when no list could be made.
int16_t AcisRegenCurveDisplay(DrawingEntity* entity);
// Point and derivative at the arc length from the start (past the end: the end, fraction 1); 0 without
// an edge.
int16_t AcisPointAtLength(DrawingEntity* entity, double length, double* fraction, Vec3* position,
                          Vec3* derivative);
// Length between two fractions; 0 (and length 0) without an entity, output or edge.
int16_t AcisCurveEntityLength(DrawingEntity* entity, double* length, double t0, double t1);
// Centre, radius, sweep (radians; 360 for a closed circle) and normal of a circular edge, its ends placed
// by the transform; 0 for any other edge (outputs untouched).
int16_t AcisCircleEdgeParameters(EDGE* edge, const SPAtransf& transform, Vec3* centre, double* radius,
                                 double* sweep, Vec3* normal);
// The same for a circle (an ellipse whose radius ratio is within 0.00001 of 1) with its centre and normal
// mapped by the transform; the second value is the sweep. 0 for a null edge, one without a curve or any
// other curve (outputs untouched).
int16_t AcisGetCircleEdgeData(EDGE* edge, const SPAtransf& transform, Vec3* centre, double* radius,
                              double* second, Vec3* normal);
// The point at the fraction of the body edge with the id; 0 when there is none.
int16_t AcisBodyEdgePointAt(DrawingEntity* entity, int32_t edgeId, double fraction, Vec3* point);
// First and second derivatives (unplaced) at each fraction; 1, or 0 when the body has no edge.
int16_t AcisEvalDerivativesAt(DrawingEntity* entity, int32_t count, const double* fractions, Vec3* first,
                              Vec3* second);
// Frees the faceter's buffers; the kernel's shut-down calls it.
void AcisFreeCurveCaches();

// New bare edges of the curves in order (curves without one skipped), at most `most`, into `edges`; their
// number. The caller deletes them.
int AcisMakeCurveEdges(const DynArray* curves, int most, EDGE** edges);
// The start point and start tangent (not normalised) in model coordinates of the wire body's first edge,
// or of the fallback edge when the body has none; 0 without an edge with a curve.
int16_t AcisWireStartTangent(BODY* wire, EDGE* fallback, Vec3* point, Vec3* tangent);
// A kernel wire body following the entity's curve shape; 1 when one was made (`out` set), else 0.
int16_t AcisMakeWire(DrawingEntity* entity, BODY** out);
// The same wire for a working curve that is freed after the call (a section): a circle's, conic's or
// ellipse's own edge, which its regeneration built from the same data, goes into the wire itself and
// leaves the curve without one; other curves, and a curve without an own edge, get AcisMakeWire's.
int16_t AcisTakeCurveWire(DrawingEntity* entity, BODY** out);
// A polyline wire body through the points; a point within 0.00001 of the one before it is skipped. With
// `close` set the wire is closed: the first point is appended when the last lies more than 0.001 from it,
// else it takes the last one's place. 1 with the body; 0 for no points, and 0 after reporting (no entity
// named) when the kernel refuses the wire.
int16_t AcisMakeWireFromPoints(const Vec3* points, int32_t count, int16_t close, BODY** out);

// Position and first derivative at the fraction t of the curve entity's edge, its sense honoured; 0
// without an edge.
int16_t AcisEvalCurveEntityAt(DrawingEntity* curve, double t, Vec3* point, Vec3* tangent);
// Position and curvature vector at the fraction t; 0 without an edge or on a kernel failure.
int16_t AcisEvalCurveEntity(DrawingEntity* curve, double t, Vec3* point, Vec3* curvature);
// Nearest point, derivative and fraction (the kernel's own parameter when *parameter is -10.0); always 1,
// the outputs untouched when the entity has no edge.
int16_t AcisClosestPointOnCurve(DrawingEntity* curve, const Vec3& point, Vec3* nearest, Vec3* tangent,
                                double* parameter);
// Arc length between two normalised parameters; 0 when there is no edge.
int16_t AcisCurveLength(DrawingEntity* curve, double* length, double t0, double t1);
// Point, tangent and normalised parameter at an arc length from the start; past the end gives the end.
int16_t AcisPointAtCurveLength(DrawingEntity* curve, double length, double* parameter, Vec3* point,
                               Vec3* tangent);
// The curve's wire offset by the signed distance in the plane of the normal, as a new curve; 0 failed
// (not reported). AcisOffsetCurveEntity is the same with the normal's parts.
int16_t AcisOffsetCurveInPlane(DrawingEntity* curve, const Vec3& normal, double distance, CurveEntity** out);
int16_t AcisOffsetCurveEntity(DrawingEntity* entity, double nx, double ny, double nz, double distance,
                              CurveEntity** out);
// The curves' wires united into one and offset by the distance in the plane of the normal (null: of the
// curves, else the work plane's Z axis); the offset edges are appended to `out` as new curves. 1 when
// offset; a kernel failure of a method other than 1 and 2 is reported.
int16_t AcisOffsetPlanarWire(const DynArray* curves, double distance, int16_t method, const Vec3* normal,
                             DynArray* out);
// The curve's wire projected onto the plane, as a new curve; 0 failed (reported with reportErrors).
int16_t AcisProjectCurveToPlane(DrawingEntity* curve, const Vec3& origin, const Vec3& normal,
                                int16_t reportErrors, CurveEntity** out);
// How far the curve is moved back against the direction before it is projected, so that all of it lies
// in front of the plane: 3 x its farthest distance when it lies wholly on the direction's side (at least
// 3), else 50 x its farthest distance either way (at least 50); 500 for a curve without points.
double ProjectionDepth(DrawingEntity* curve, const Vec3& origin, const Vec3& direction);
// 1 when the curve lies in a plane: always for polylines, circles and ellipses.
int16_t IsPlanarForProjection(DrawingEntity* curve);
// Moves the sheet so that the centre of its face lies on the point.
void MoveSheetCentreTo(BODY* sheet, const Vec3& point, double side);
// The first edge of the sheet shorter than `limit` (its border edges are longer), or null.
EDGE* FindProjectedEdge(BODY* sheet, double limit);
// The points (at most 10; `points` must hold them) where lines from the point, seen along the normal, touch
// the curve, in drawing coordinates; their number in *count. Non-zero when the search ran.
int16_t AcisTangentLineFromPoint(DrawingEntity* curve, const Vec3& point, const Vec3& normal, Vec3* points,
                                 int16_t* count);
// Splits a copy of the curve's edge at the point and appends one new curve per piece, in order; none and
// 0 when the point lies within 0.0001 of an end. 1 when split; a kernel refusal is reported and gives 0.
int16_t AcisSplitCurveAtPick(DrawingEntity* curve, const Vec3& point, DynArray* pieces);
// The curve's display polyline from its edge, into its float point array; 0 without an edge.
int16_t AcisRebuildCurveDisplay(DrawingEntity* curve);
// The iso-parameter curves of a face (face id -1: the first) as new curve entities appended to the list,
// which owns them: direction code 1 or -1 the curve along u at the fixed v, 2 or -2 along v at the fixed
// u, the fixed value `parameter` (0 to 1) across the face's parameter box. 0 for another code, no face or
// a kernel refusal.
int16_t AcisFaceIsoCurves(DrawingEntity* entity, int32_t faceId, int16_t direction, double parameter,
                          DynArray* curves);
// The face's own parameters (u, v) as fractions (0 to 1) of its parameter box, as AcisFaceIsoCurves takes
// them (face id -1: the first face); 0 when there is no such face.
int16_t AcisFaceParameterFractions(DrawingEntity* entity, int32_t faceId, double u, double v,
                                   double* uFraction, double* vFraction);
// 1 unless the point lies outside the entity's body.
int16_t AcisPointOnBody(const Vec3& point, DrawingEntity* entity);

// Curve A split where curve B crosses it, or at the first point, or (with a second point) with its part
// between the two points that the pick lies on removed; the pieces left are appended to `out` as new
// curves. 1 on success; a failed removal is reported, a failed split not.
int16_t AcisTrimCurveAtPick(DrawingEntity* a, DrawingEntity* b, const Vec3& first, const Vec3* second,
                            const Vec3& pick, const Vec3* direction, DynArray* out);
// A new copy of the curve parameterised by arc length within the tolerance (resolution level 2); 0 when
// none can be made.
int16_t AcisArcLengthCurve(DrawingEntity* entity, double tolerance, CurveEntity** out);
// Moves a kernel entity of exactly four vertices so that the middle of its first and third lies at the
// point; 1 when moved, 0 otherwise (a kernel refusal reported).
int16_t AcisCentreQuadAt(ENTITY* entity, double x, double y, double z);
// The same for a face (a bare one, as a plane's square is made): 1 when moved; a failed vertex query or
// move is reported with no entity named.
int16_t AcisCentreFaceOnPoint(ENTITY* face, const double point[3]);
// The points where the curve crosses the plane (room for |*count| when *count is negative, else 10); their
// number in *count. 1 when the kernel's slice succeeded.
int16_t AcisCurvePlaneIntersections(DrawingEntity* entity, const Vec3& planePoint, const Vec3& planeNormal,
                                    Vec3* points, int16_t* count);
// The arc of the radius tangent to both curves nearest the picks, as a new curve; 0 when there is none
// (not reported).
int16_t AcisCurveFillet(DrawingEntity* a, DrawingEntity* b, double radius, const Vec3& pickA,
                        const Vec3& pickB, CurveEntity** out);

// ---- Law curves ----

// A new curve of the vector law of x over [start, end]; 0 after reporting when the text does not parse or
// the kernel makes no curve.
int16_t AcisLawCurve(const String& text, double start, double end, CurveEntity** out);
// A new surface entity (subtype 225) of the sheet of the vector law of (u, v) over the box; 0 after
// reporting when the text does not parse or the kernel makes no face.
int16_t AcisLawSurfaceSheet(const String& text, double uStart, double uEnd, double vStart, double vEnd,
                            SurfaceEntity** out);

// ---- Silhouettes ----

// Curves of a solid's or surface's body: every edge (into `edgeCurves`) with the ids of its two faces and
// its own, and with a face selection and both points the silhouettes (into `silhouetteCurves`) of its
// cones, spheres and tori (selection 2: of every face) seen from `from` towards `to`, each with its
// face's id. The curves take the entity's display properties. Either array may be null. 1, or 0 without a
// kernel entity or when the kernel refused a face (the curves made are kept).
int16_t AcisEntitySilhouettes(DrawingEntity* entity, int16_t makeSplines, int16_t faceSelection,
                              const Vec3* from, const Vec3* to, DynArray* edgeCurves,
                              DynArray* silhouetteCurves);
// The kernel side of it for a body at a resolution level; 0 for a null body or a refused face.
int16_t AcisSilhouetteEdges(ENTITY* body, int16_t makeSplines, int level, int16_t faceSelection,
                            const Vec3* from, const Vec3* to, DynArray* edgeCurves,
                            DynArray* silhouetteCurves);
// One edge as a new curve appended to `out` with the ids of its faces (0 missing, -1 without id) and its own.
void AcisEdgeCurveWithIds(EDGE* edge, const SPAtransf& transform, int16_t mode, int level, DynArray* out);
// The silhouettes of every face of a copy of the entity's body, for the Silhouette command; 0 when the
// body cannot be copied.
int16_t AcisSilhouetteCurves(DrawingEntity* entity, const Vec3& from, const Vec3& to, DynArray* out);

// The kernel's circle tangent to the three curves near the picks, as a new circle (an arc when arc is
// set), not in the drawing; null when there is none.
CircleEntity* AcisArcTangentToThreeCurves(CurveEntity* curves[3], const Vec3 picks[3], int16_t arc);
// The bounded intersection of the two curves' edges into points (room for |*count|, or 50 when *count is
// 0); their number in *count. Points with a coordinate of 1e16 or more are skipped.
int16_t AcisIntersectCurves(DrawingEntity* a, DrawingEntity* b, void* unused, Vec3* points, int16_t* count);
