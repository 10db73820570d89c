// One NURBS surface's data as the program holds it: what the kernel layer dumps from a face and builds
// faces from.
#pragma once

#include <cstdint>

struct Vec3;

// The record owns its four arrays (AllocBlock): Clear it before first use, Free it when done.
struct SurfacePointGrid {
    int32_t dimension;
    int16_t rationalU, rationalV; // 1 when rational in that direction
    int32_t countU, countV;       // control points in u and in v
    int16_t formU, formV;         // the kernel's form codes (open 0, closed 1, periodic 2)
    int16_t poleU, poleV;         // the kernel's pole codes
    int16_t degreeU, degreeV;
    int32_t knotCountU, knotCountV;
    double* weights; // count u x count v, 1.0 each for a non-rational surface
    double* knotsU;  // the full knot vectors
    double* knotsV;
    Vec3* controlPoints; // count u x count v, u-major (point (i, j) at i * count v + j)

    // Zeroes every field; the arrays are forgotten, not freed.
    void Clear();
    // Frees the four arrays and clears their pointers.
    void Free();
};
