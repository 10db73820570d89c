// The NURB record of a kernel-held NURB curve: its B-spline data as the native file keeps it.
#pragma once

#include "Foundation/Vec3.h"

#include <cstdint>

// Minimal until kernel NURB curves are built: the fields that the kernel layer reads and writes. The
// record owns its three arrays (AllocBlock).
struct NurbDataClass {
    NurbDataClass() = default;
    ~NurbDataClass();
    NurbDataClass(const NurbDataClass&) = delete;
    NurbDataClass& operator=(const NurbDataClass&) = delete;

    int16_t header[2] = {0, 0}; // the two header values before the degree
    int16_t degree = 0;
    int16_t rational = 0;
    int16_t controlPointCount = 0;
    Vec3* controlPoints = nullptr;
    double* weights = nullptr; // one per control point
    int16_t knotCount = 0;
    double* knots = nullptr;
    double startParameter = 0;
    double endParameter = 0;
};
