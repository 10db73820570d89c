// The direction vector that a surface, or a solid built along a direction, keeps with its body.
#pragma once

class DrawingEntity;
struct Vec3;

// The stored direction vector of a surface (kind 15) or a solid of subtype 237.
void GetStoredDirection(DrawingEntity* entity, Vec3* out);
