// Moving, rotating, scaling, mirroring and aligning the kernel entities of solids, surfaces and
// kernel-held curves. Bodies keep the change as their placement; nothing is re-fitted. All answer 1 when
// done, 0 when not (no kernel entity, or a kernel failure, which is reported).
#pragma once

#include <cstdint>

class DrawingEntity;
class ENTITY;
class Transform;
struct Vec3;

// Kind of a transform record that places by a coordinate system (origin, X axis, Y axis).
constexpr int16_t kTransformCoordinateSystem = 128;

// Applies the record with the Escape poll and the busy feedback off, so that it is never stopped half way.
int16_t AcisTransformEntity(DrawingEntity* entity, const Transform& transform);
// Builds the kernel transform by the record's kind (1 translation, 128 coordinate system, otherwise the
// matrix's rows as unit vectors and its translation: scale held in the matrix is dropped) and applies it.
int16_t AcisTransformKernelEntity(ENTITY* kernelEntity, const Transform& transform);
// Mirror in the plane; a normal shorter than 0.0001 applies the record instead.
int16_t AcisMirrorEntity(DrawingEntity* entity, Vec3 point, Vec3 normal, const Transform& transform);
// Scale about the record's origin by its diagonal; unequal factors build a new, warped body.
int16_t AcisScaleEntity(DrawingEntity* entity, const Transform& transform);
// Rotation by degrees about the axis through the centre.
int16_t AcisRotateEntity(DrawingEntity* entity, const Vec3& centre, const Vec3& axis, double degrees);
int16_t AcisMoveEntity(DrawingEntity* entity, const Vec3& vector);
// Moves the entity into the coordinate system of the origin and the X and Y directions.
int16_t AcisAlignEntity(DrawingEntity* entity, const Vec3& origin, const Vec3& xDirection,
                        const Vec3& yDirection);
int16_t AcisTranslateKernelEntity(ENTITY* kernelEntity, const Vec3& vector);
// Draws a kernel entity in the current window, placed by the transform of the body that owns it.
void AcisDrawEntity(ENTITY* kernelEntity, DrawingEntity* entity);
// 1 when the matrix diagonal is exactly (-1, 1, 1), (1, -1, 1) or (1, 1, -1).
int16_t IsPrincipalReflection(const Transform& transform);
