// Several polylines kept in an entity's float point array: element 0 holds the number of polylines, each
// polyline a header element with its point count (in x) followed by its points.
#pragma once

#include <cstdint>

class DrawingEntity;
struct Vec3;
struct Vec3f;

// Appends one polyline, growing the array by 500 elements beyond the need; the array, or null when the
// entity has none or it cannot grow.
Vec3f* AppendPolylineToFloatPoints(DrawingEntity* entity, const Vec3* points, int32_t count);
