// The OpenGL counterparts of the drawing primitives: colour, line strips, filled polygons and points.
#pragma once

#include <cstdint>

struct RgbColor;
struct Vec3;

// Makes the colour the current OpenGL drawing colour.
void SYS_GLSetColor(const RgbColor& rgb);
// A line strip of the points (one point for a count of 1), depth test less-or-equal, lighting off; only
// while OpenGL is ready to draw.
void SYS_GLDrawPolyline(const Vec3* points, int32_t count);
// A filled polygon of the points, lighting off, depth test on.
void SYS_GLFillPolygon(const Vec3* points, int32_t count);
// A point of size 4 (kind 1) or 2 (kind 2), lighting off; the point size is 3 afterwards.
void SYS_GLDrawPoint(int16_t kind, const Vec3& point);
