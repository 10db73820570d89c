// Curvatures of kernel bodies at given points, for the analysis colours of the shaded display.
#pragma once

#include <cstdint>

class DrawingEntity;
struct CurvatureRecord;
struct Vec3f;

// Fills one record a point with the principal curvatures of the solid's or surface's body there.
void AcisVertexCurvatures(DrawingEntity* entity, int32_t count, CurvatureRecord* records,
                          const Vec3f* points);
