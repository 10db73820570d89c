// The plane of a polygon entity, as the geometry routines that work in a selection's plane ask for it.
#pragma once

#include <cstdint>

class DrawingEntity;
struct Vec3;

// The normal of the polygon's plane (its two plane axes crossed, reversed when the polygon is flipped).
void GetPolygonPlaneNormal(DrawingEntity* polygon, Vec3* out);
