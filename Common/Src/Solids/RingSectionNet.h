// The ring-section net surface: a net through ring curves and sections across them.
#pragma once

#include <cstdint>

class DynArray;
class SurfaceEntity;

// 1 when the first net surface through the sections at 0, 1/3, 2/3 and 1 of the ring curves (at least
// two) was built into the surface (made when null); 0 when no section at 0 or at 1 exists.
int16_t MakeRingSectionSurface(DynArray* ringCurves, SurfaceEntity* surface);
