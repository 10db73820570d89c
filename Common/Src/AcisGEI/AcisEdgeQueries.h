// Questions about kernel edges: the edge an entity stands for, positions along it, its length, its
// B-spline data, and the edge of a body that matches recorded geometry.
#pragma once

#include <cstdint>

class CurveEntity;
class DrawingEntity;
class DynArray;
class EDGE;
class ENTITY;
struct NurbDataClass;
struct Vec3;
struct bs3_curve_def;

// Fractions x from 0 to 1 run over the edge's range along its curve's own direction (a reversed edge's
// range is mapped back to (-end, -start)).

// The edge's range in its curve's own parameters.
void AcisEdgeCurveRange(const EDGE* edge, double& t0, double& t1);
// The first edge of a body or an edge in the kernel's order; null when it has none.
EDGE* AcisFirstEdge(ENTITY* entity);
// The edge the entity stands for: of its kernel entity (made on demand) the first edge of a body, or the
// edge itself; null otherwise. The edge stays the entity's.
EDGE* AcisGetEntityEdge(DrawingEntity* entity);
// Position and first derivative of the edge's curve at the fraction, placed by the owning body's
// transform; either output may be null. 0 and zero outputs for a null edge or one without a curve.
int16_t AcisEvalEdgeAt(EDGE* edge, double fraction, Vec3* position, Vec3* derivative);
// The length of the edge's curve over its range; 0 for a null edge.
double AcisEdgeLength(EDGE* edge);
// The absolute length of the body edge with the id; 0 when there is none.
double AcisEdgeLengthById(DrawingEntity* entity, int32_t edgeId);
// Position and first derivative at the lower end of the curve range of the entity's first edge (the
// fallback edge when it has none), placed by the fallback edge's body; 0 without an edge or curve.
int16_t AcisFirstEdgeStart(ENTITY* kernelEntity, EDGE* fallback, Vec3* position, Vec3* derivative);

// The edge's curve type, ends, end derivatives and length, and the body's edge count (id -1: the first
// edge); false when the edge is not found or cannot be evaluated.
bool AcisGetEdgeInfo(DrawingEntity* entity, int32_t edgeId, int32_t* curveType, Vec3* start, Vec3* end,
                     Vec3* startTangent, Vec3* endTangent, double* length, int32_t* edgeCount);
// The ids of the first two faces of the body edge with the id (exact, else by base id), in the kernel's
// face order; 0 when the edge is not found or has fewer than two faces.
int16_t AcisFaceIdsOfEdge(DrawingEntity* entity, int32_t edgeId, int32_t* firstFaceId, int32_t* secondFaceId);
// The same for a kernel edge: 1 with the ids of its first two faces; 0 with fewer, the one face's id then
// given as the first id.
int16_t AcisEdgeFaceIds(EDGE* edge, int32_t* firstFaceId, int32_t* secondFaceId);
// The chain of edges that continue the entity's edge with the id without a kink: each id not yet in the
// id array (of int32_t, when given) is appended once, and with `draw` each edge is drawn. 1 when the
// chain could be found; 0 for no such edge or a kernel refusal.
int16_t AcisSmoothEdges(DrawingEntity* entity, int16_t draw, int32_t edgeId, DynArray* ids);
// The id of the first body edge of that curve type whose length, ends and end derivatives each agree
// within 0.005; 0 when none.
int32_t AcisFindMatchingEdge(DrawingEntity* entity, int32_t curveType, const Vec3& start, const Vec3& end,
                             const Vec3& startTangent, const Vec3& endTangent, double length);

// The id of an edge that bounds both faces (ids exact); 0 when there is none.
int32_t AcisSharedEdgeId(DrawingEntity* entity, int32_t faceIdA, int32_t faceIdB);
// The id of the first edge of the curve type (-1 any) whose curve passes within the tolerance of the
// point (model space); 0 when none.
int32_t AcisFindEdgeNearPoint(DrawingEntity* entity, int32_t curveType, const Vec3& point, double tolerance);
// A new program curve of a copy of the body edge with the id (mode 6, the entity's resolution); 1 with it.
int16_t AcisCurveFromBodyEdge(DrawingEntity* entity, int32_t edgeId, CurveEntity** out);
// The degree of the B-spline of the entity's edge when it is free-form; else 0 (degree 0).
int16_t AcisGetSplineDegree(DrawingEntity* entity, int16_t* degree);

// The B-spline data of the entity's edge over its range, placed by the body: degree, rational flag and
// new arrays (control points of three doubles, weights only when rational, knots) that the caller owns.
// 0 when an output is missing or the edge gives no B-spline.
int16_t AcisEdgeNurbArrays(DrawingEntity* entity, int16_t* degree, int16_t* rational,
                           DynArray** controlPoints, DynArray** weights, DynArray** knots);
// Fills the NURB record from the entity's edge (with `trim`, cut to the edge's range and the range set to
// the first and last knot); 1 when filled.
int16_t AcisEdgeToNurbData(DrawingEntity* entity, NurbDataClass* record, int16_t trim);
// A new B-spline: the part of `spline` between the parameters, or a plain copy when the range is its own,
// the edge is closed there, or the range is its own reversed.
bs3_curve_def* AcisCutSplineToRange(EDGE* edge, bs3_curve_def* spline, double start, double end);
