// Line entities that the pack's tools draw through computed points (chord lines, chart grids).
#pragma once

#include "Foundation/Vec3.h"

#include <cstdint>

class DrawingEntity;

// A line entity through the `count` points, regenerated and added to the drawing (not displayed, no
// undo record); null when it cannot be made.
DrawingEntity* CreatePolylineFromPoints(const Vec3* points, int32_t count);
