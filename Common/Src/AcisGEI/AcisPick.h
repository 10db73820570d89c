// Picking faces, edges and vertices of kernel bodies and evaluating faces.
#pragma once

#include "Foundation/Vec3.h"

#include <cstdint>

class BODY;
class DrawingEntity;
class EDGE;
class ENTITY;
class FACE;
class SPAtransf;
struct PickBox;
struct PickRecord;
struct SelectRequest;

// The most faces a pick ray collects.
constexpr int kMostRayHits = 40;

// The transform of the body that owns the entity, identity when it has none; nothing for a null entity.
void AcisGetBodyTransform(ENTITY* entity, SPAtransf& out);

// The inverse of the transform of the body that owns the entity; `out` is left alone when it has none.
void AcisGetInverseBodyTransform(ENTITY* entity, SPAtransf& out);
// The body's vertices in model space, in the kernel's order, at most n: their number in `count`. 1 when
// the entity has a kernel entity, else 0.
int16_t AcisCollectVertices(DrawingEntity* entity, Vec3* buffer, int32_t n, int32_t* count);
// Draws the entity's kernel entity (no drawing entity handed on); always 0.
int16_t AcisDrawDrawingEntity(DrawingEntity* entity);

// The faces of the body that the ray from the start along the unit direction meets (a radius of 0 taken as
// 0.001), nearest first, at most 20: their model points, ids and (u, v) on their untransformed surfaces;
// for the first face also its outward normal in model space and the face itself. Any output but the
// normal may be null. 1 when a face was met.
int16_t AcisRayHitFaces(BODY* body, const Vec3& start, const Vec3& direction, double radius, Vec3* points,
                        double (*uv)[2], Vec3& normal, int32_t* faceIds, FACE** firstFace, int32_t* count);
// The nearest hit of the ray on the given face: its model point, (u, v) and outward model normal. 1 when
// the ray meets the face.
int16_t AcisRayHitFace(BODY* body, FACE* face, const Vec3& start, const Vec3& direction, Vec3& point,
                       double uv[2], Vec3& normal);
// 1 when the entity is the face or one of its faces is.
int16_t AcisTouchesFace(ENTITY* entity, FACE* face);
// The first edge of the body that the ray passes within the radius of: the foot on it of the ray's point
// there, and its id. 2 for a straight edge (its midpoint then set), 1 for another, 0 when none is near.
int16_t AcisRayPickEdge(BODY* body, const Vec3& start, const Vec3& direction, double radius, Vec3& point,
                        Vec3& midpoint, int32_t* edgeId);
// The point of the edge's curve at the middle of its parameter range, in model space; always 2.
int16_t AcisEdgeMidpoint(EDGE* edge, Vec3& point);
// Picks along a ray through the entity's body. Mode 1: the nearest face (points[0], (u, v), normal, id).
// Mode 2: the nearest edge within the radius (points[0] on it, points[1] its midpoint when straight, id);
// answers AcisRayPickEdge's result. Mode 3: the face with the given id. 0 when nothing was found; the
// normal starts as (0, 0, 1).
int16_t AcisRayPickFace(DrawingEntity* entity, int16_t mode, const Vec3& direction, const Vec3& start,
                        double radius, Vec3 points[2], Vec3& normal, double* u, double* v, int32_t* id);
// Centre, radius, sweep and normal of the circular edge with the id (exact) of the entity's body, in model
// space; 0 without a kernel entity, without such an edge or when it is not circular.
int16_t AcisCircleEdgeById(DrawingEntity* entity, int32_t edgeId, Vec3* centre, double* radius, double* sweep,
                           Vec3* normal);
// Position and outward normal in model space of the face with the id (-1: the first face) at (u, v) on its
// untransformed surface; u and v both 1000 or more are fractions of the face's parameter box offset by 1000
// (1000.5, 1000.5 is its middle). 1 when the face exists.
int16_t AcisEvalFace(ENTITY* body, int32_t faceId, double u, double v, Vec3& position, Vec3& normal);
// AcisEvalFace on the entity's kernel entity; 0 without one.
int16_t AcisEvalEntityFace(DrawingEntity* entity, int32_t faceId, double u, double v, Vec3& position,
                           Vec3& normal);

// The body's vertices (at most 500) tested against the pick box in place of the entity's own points; a
// hit is of pick kind 4.
int16_t AcisPickVertexOfBody(DrawingEntity* entity, SelectRequest* request, PickBox* box, PickRecord* record);
// The faces that the view ray through the box's centre meets, each a face candidate with its id and
// point; 1 when a face was met.
int16_t AcisPickFacesInBox(DrawingEntity* entity, PickBox* box, PickRecord* record, double radius);
// The kernel's pick of a solid's or surface's body: its vertices for pick bits 0x21, else its faces for
// bits 0x2c.
int16_t AcisPickBodyParts(DrawingEntity* entity, SelectRequest* request, PickBox* box, PickRecord* record,
                          double radius);
// Draws the face with the id (exact) of the entity's body, else its edge with that id; with the colour flag
// in the edge colour of the curve display preferences. 1 when something was drawn.
int16_t AcisHighlightSubEntity(int32_t id, DrawingEntity* entity, int16_t colour);

// The face of the body nearest to the model point (only the face of that id unless the id is -1): the
// nearest point, the face's (u, v) there and its id (written only when found). The first of equally near
// faces wins; a face the point lies on ends the search. 0 when none was found or the user stopped it.
int16_t AcisPickFace(ENTITY* body, const Vec3& point, Vec3& out, double* u, double* v, int32_t* faceId);
// AcisPickFace on the entity's body; 0 without one.
int16_t AcisPickEntity(DrawingEntity* entity, const Vec3& point, Vec3& out, double* u, double* v,
                       int32_t* faceId);
