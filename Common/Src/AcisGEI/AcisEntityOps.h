// Operations on the kernel body that an entity carries: copying it and moving it in place.
#pragma once

#include <cstdint>

class DrawingEntity;
class Transform;
struct Vec3;

// Copies the source's kernel body into the target.
int16_t AcisCopyEntityTo(DrawingEntity* source, DrawingEntity* target, int flags);
// Each answers 1 on success.
int16_t AcisMoveEntity(DrawingEntity* entity, const Vec3& offset);
int16_t AcisRotateEntity(DrawingEntity* entity, const Vec3& origin, const Vec3& axis, double angle);
int16_t AcisScaleEntity(DrawingEntity* entity, const Transform& transform);
int16_t AcisMirrorEntity(DrawingEntity* entity, const Vec3& point, const Vec3& normal);
int16_t AcisTransformEntity(DrawingEntity* entity, const Transform& transform);
