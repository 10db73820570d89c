// The kernel-held NURB curve (kind 16): a curve whose geometry is a kernel edge or wire body.
#pragma once

#include "Curves/CurveEntity.h"

struct NurbDataClass;

// Minimal until kernel NURB curves are built: the kind, the kernel entity of its own and the fields the
// kernel layer builds the edge from (subtype 1 a curve from a solid edge, 2 interpolated, 10 the helix
// family, 20 from NURB data).
class ACurveEntity : public CurveEntity {
public:
    ACurveEntity();
    // Frees its kernel entity through the kernel layer, and its NURB record.
    ~ACurveEntity() override;

    ENTITY* kernelEntity = nullptr;         // owned; takes the place of the kernel edge for this kind
    int16_t s1 = 0, s2 = 0, s3 = 0, s4 = 0; // "S1".."S4"
    double r[7] = {0, 0, 0, 0, 0, 0, 0};    // "R1".."R7"
    NurbDataClass* nurbData = nullptr;      // owned
};
