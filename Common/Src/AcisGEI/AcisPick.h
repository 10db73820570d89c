// Picking faces, edges and vertices of kernel bodies and evaluating faces.
#pragma once

#include "Foundation/Vec3.h"

#include <cstdint>

class BODY;
class DrawingEntity;
class ENTITY;
class FACE;
class SPAtransf;
struct PickBox;
struct PickRecord;
struct SelectRequest;

// The transform of the body that owns the entity, identity when it has none; nothing for a null entity.
void AcisGetBodyTransform(ENTITY* entity, SPAtransf& out);

// The faces of the body that the ray from the start along the unit direction meets (a radius of 0 taken as
// 0.001), nearest first, at most 20: their model points and ids; for the first face also its (u, v), its
// outward normal in model space and the face itself. Any output may be null. 1 when a face was met.
int16_t AcisRayHitFaces(BODY* body, const Vec3& start, const Vec3& direction, double radius, Vec3* points,
                        double (*uv)[2], Vec3& normal, int32_t* faceIds, FACE** firstFace, int32_t* count);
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
// Draws the face with the id of the entity's body, else its edge with that id, in the colour of the
// SelectColor preference at that moment (mode 1).
void AcisHighlightSubEntity(int32_t id, DrawingEntity* entity, int mode);

// The face of the body nearest to the model point (only the face of that id unless the id is -1): the
// nearest point, the face's (u, v) there and its id (written only when found). The first of equally near
// faces wins; a face the point lies on ends the search. 0 when none was found or the user stopped it.
int16_t AcisPickFace(ENTITY* body, const Vec3& point, Vec3& out, double* u, double* v, int32_t* faceId);
// AcisPickFace on the entity's body; 0 without one.
int16_t AcisPickEntity(DrawingEntity* entity, const Vec3& point, Vec3& out, double* u, double* v,
                       int32_t* faceId);
