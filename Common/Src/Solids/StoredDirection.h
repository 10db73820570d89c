// The direction vector that a surface, or a solid built along a direction, keeps with its body.
#pragma once

class DrawingEntity;
struct Vec3;

// The stored direction vector of a surface (kind 15), an extrusion solid (subtype 4: its extrusion
// direction) or a container solid (subtype 237); (0, 0, 1) for any other entity.
void GetStoredDirection(DrawingEntity* entity, Vec3* out);
// Stores the vector as the entity's direction: only extrusion solids keep one that can be changed; any
// other entity is left as it is.
void SetStoredDirection(DrawingEntity* entity, const Vec3& direction);
