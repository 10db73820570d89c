// The kernel entity that solids, surfaces and curves own: where it lives in each kind, binding a new one
// (which carries face and edge ids over), copying and deleting it, drawing entities made from bodies that
// come from outside, and the small point conversions between the program and the kernel.
#pragma once

#include "Foundation/Vec3.h"

#include "Kernel/Maths.h"

#include <cstdint>

class ACurveEntity;
class BODY;
class DrawingEntity;
class ENTITY;
class ENTITY_LIST;
class SolidEntity;
class SurfaceEntity;

// The entity's kernel entity: a solid's or surface's body, the own kernel entity of kinds 16 and 17, the
// kernel edge of the other curves; null for a null entity, no kernel entity or a kind without one.
ENTITY* AcisGetEntity(DrawingEntity* entity);
// Stores the pointer in the kind's field (nothing for kinds without one); neither deletes the old kernel
// entity nor numbers the new one.
void AcisSetEntity(DrawingEntity* entity, ENTITY* kernelEntity);

// Binds a kernel entity to the drawing entity; 1. A first body is numbered (renumber 1: every face and
// edge gets a fresh id; 0: ids it carries are kept); a replacement takes the ids of the old one by
// position before the old one is deleted; repeated ids are separated in every case.
int16_t AcisAttachBody(DrawingEntity* entity, ENTITY* kernelEntity, int16_t renumber);
// Deletes the entity's kernel entity with its ids and facets, and clears the field.
void AcisDeleteBody(DrawingEntity* entity);
// Deletes every kernel entity of the list (working copies, bare edges, wires); the list keeps its entries.
void AcisDeleteEntities(const ENTITY_LIST& list);
// Copies the source's kernel entity into the target and numbers the copy; a kernel entity the target
// still held is deleted first. A failure is reported and changes nothing.
void AcisCopyEntityTo(DrawingEntity* source, DrawingEntity* target, int16_t renumber);
// A cleaned copy of the source's body (faces on one surface and edges on one curve merged), bound to the
// target with the ids it carries: 1; 0 after one report when it cannot be made.
int16_t AcisCleanBody(DrawingEntity* source, DrawingEntity* target, int16_t reserved);
// A copy of the entity's body; 1 when the entity holds a body and the copy was made (failures reported).
int16_t AcisCopyBody(DrawingEntity* entity, BODY** copy);
// Makes a one-face sheet from the first face of the source whose id is *faceId (-1: any face the kernel
// can turn into a sheet), two-sided unless the face already is, and binds it to the target; 1 when made.
int16_t AcisMakeSheetFromFaces(DrawingEntity* source, const int32_t* faceId, DrawingEntity* target);
// A new drawing entity for a body from outside: a kernel NURB curve when it has edges and no faces, a
// solid (subtype 16) when it is closed, else a surface (subtype 225). Not added to the drawing; 1 when
// one was made.
int16_t AcisMakeEntitiesFromBodies(ENTITY* kernelEntity, SolidEntity** solid, SurfaceEntity** surface,
                                   ACurveEntity** curve);
// The same for a SAT text file that holds exactly one kernel entity.
int16_t AcisImportBodyFile(const char16_t* path, SolidEntity** solid, SurfaceEntity** surface,
                           ACurveEntity** curve);
// Replaces the entity's body by one whose faces are spline surfaces; 1 when it changed.
int16_t AcisConvertBodyToSpline(DrawingEntity* entity);
// Merges and simplifies the faces of the entity's body (a copy's, as Simplify calls it) and binds the
// result; counts takes the body's spline (other) and analytic faces before, then after. 1 when bound.
int16_t AcisMergeFaces(DrawingEntity* entity, int32_t counts[4]);

Vec3& AcisPointFromPosition(Vec3& out, const SPAposition& position);
void AcisCopyPoint(double* out, const double* in);
SPAunit_vector AcisUnitVectorFromPoint(const Vec3& point);
Vec3& AcisMakePoint(Vec3& out, double x, double y, double z);
// A program point or vector as the kernel's, and back.
inline SPAposition AcisPosition(const Vec3& p) {
    return SPAposition(p.x, p.y, p.z);
}
inline SPAvector AcisVector(const Vec3& v) {
    return SPAvector(v.x, v.y, v.z);
}
inline Vec3 AcisToVec3(const SPAposition& p) {
    return Vec3{p.x(), p.y(), p.z()};
}
inline Vec3 AcisToVec3(const SPAvector& v) {
    return Vec3{v.x(), v.y(), v.z()};
}
