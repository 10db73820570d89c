// Hole and boss features: circular holes cut into a face of a solid (blind, tapered, through all, up to
// the next face or up to a chosen face, with a counterbore or a countersink) and circular bosses standing
// on a face with their base blended.
#pragma once

#include <cstdint>

class BODY;
class DrawingEntity;
class ENTITY;
class ENTITY_LIST;
class FACE;
class SolidEntity;
class outcome;
struct Vec3;

// The fields of a hole or boss feature: face id = the start face, second face id = the end face of an
// up-to-face hole, option word 0 = the axis rule (0: the face normal, else the y-axis direction turned to
// the normal's side), option word 3 = the hole's extent (0 blind, 1 through all, 2 up to the next face,
// 3 up to a face), values 0-4 = radius, depth (height), taper angle (boss: base fillet radius), the
// counterbore or countersink radius (boss: taper angle), the counterbore depth or countersink angle;
// values 5 and 6 = the (u, v) of the placement point on the start face.

// Cuts the hole into a copy of the target's body and binds it to the feature: 1. An extent hole's
// measured length goes into the feature's depth once the hole is bound. Failures leave the feature's body
// and depth as they were: 0, reported once for a failed boolean or recess, silently otherwise.
int16_t AcisMakeHole(DrawingEntity* target, SolidEntity* feature);
// Unites the boss with a copy of the target's body, blends its base and binds it to the feature: 1.
// Failures leave the feature's body as it was: 0, reported once except for a missing copy or placement.
int16_t AcisMakeBoss(DrawingEntity* target, SolidEntity* feature);

// The unit axis of the feature at a face of the normal; 0 when the axis lies in the face (|cos| < 0.001)
// or either direction is zero.
int16_t AcisHoleDirection(SolidEntity* feature, const Vec3& normal, Vec3& axis);
// The hole's cutting tool from the placement point P (face normal N) into the target, and its length:
// a cylinder or cone from the bottom to the mouth for a blind hole, else the extent tool. 0 silently when
// it cannot be made.
int16_t AcisMakeHoleTool(DrawingEntity* target, SolidEntity* feature, BODY** tool, Vec3& point, Vec3& normal,
                         double* length);
// The tool of a through-all, up-to-next or up-to-face hole, and its computed length; 0 silently when it
// cannot be made.
int16_t AcisMakeHoleToFaceTool(BODY* target, SolidEntity* feature, BODY** tool, Vec3& point, Vec3& normal,
                               double* length);
// The length of an extent hole measured along a ray into the target from P, and the face it ends at
// (null when none). 0 when the ray meets nothing beyond the start face and the hole is not through all.
// Nothing is written into the feature.
double AcisHoleExtent(SolidEntity* feature, const Vec3& point, const Vec3& axis, BODY* target,
                      FACE** endFace);
// A copy of the profile swept from the start against the direction, with the draft angle (radians), and
// stopped at the surface of the end face; the path is the length long, three times that without a
// draft. The placement of the end face's body is honoured. Fails with error 1 when no sweep was made.
outcome AcisDraftToFace(const Vec3& start, const Vec3& direction, double length, double angle, BODY* profile,
                        BODY* target, FACE* endFace, BODY** out);
// The counterbore (subtype 213) or countersink (214) cut into the body at the mouth P; on a start face
// that is not a plane its mouth is pushed out by the length. 1, else 0 after one report.
int16_t AcisCutHoleRecess(BODY* body, SolidEntity* feature, const Vec3& axis, const Vec3& point,
                          double length);
// 1 when the start face is a plane and the axis lies within 0.9999 of its normal.
int16_t AcisIsHoleSquareToPlane(DrawingEntity* target, SolidEntity* feature, const Vec3& normal);
// Pushes the tool's face at the point (closer than 0.001) outward by the distance.
void AcisOffsetHoleFaces(BODY* tool, const Vec3& point, double distance);

// Blends the edges the boss brought (those not among the old edges) with the radius, all but its top
// circle about T; a radius of 0 or less blends nothing. 1, else 0 after one report.
int16_t AcisBlendBossEdges(BODY* body, double radius, const ENTITY_LIST& oldEdges, const Vec3& top);
// The edges to blend: those that are not circles centred (in model space) within 0.00001 of the point.
void AcisSelectBlendEdges(BODY* body, const ENTITY_LIST& edges, ENTITY_LIST& out, const Vec3& point);
int16_t AcisListHasEntity(const ENTITY_LIST& list, ENTITY* entity);
