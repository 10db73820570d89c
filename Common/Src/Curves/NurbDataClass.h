// The NURB record of a kernel-held NURB curve: a plain description of a NURB curve (flags, degree,
// control points with weights, knots, parameter range) with its own "NurbDataClass" file record.
#pragma once

#include "Foundation/Vec3.h"

#include <cstdint>
#include <cstdio>

// The record owns its three arrays (AllocBlock).
struct NurbDataClass {
    NurbDataClass() = default;
    ~NurbDataClass();
    NurbDataClass(const NurbDataClass&) = delete;
    NurbDataClass& operator=(const NurbDataClass&) = delete;

    // Every field zero (the arrays are not freed: FreeArrays first when they are owned).
    void Clear();
    void FreeArrays();
    // A deep copy; null when memory runs out.
    NurbDataClass* Clone() const;
    // The record: 101 written, 102 when there is nothing consistent to write. Read: 101 read, 102 for a
    // damaged record or a version other than 1 (the record is then left as it was).
    int16_t Write(FILE* file, int16_t encoding) const;
    int16_t Read(FILE* file, int16_t encoding);

    int16_t closed = 0;
    int16_t periodic = 0;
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
