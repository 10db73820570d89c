// The common base of the curve entities (points, polylines, circles, conics, splines, ellipses, kernel
// NURB curves and B-splines), which keeps the modelling kernel's edge of the curve.
#pragma once

#include "Model/DrawingEntity.h"

#include <cstdint>

class ENTITY;

// Minimal until the curve entities are built: the kernel edge and the edge id that the kernel layer
// reads and writes.
class CurveEntity : public DrawingEntity {
public:
    CurveEntity() = default;
    // Frees the kernel entity through the kernel layer.
    ~CurveEntity() override;

    ENTITY* kernelEdge = nullptr; // owned; built on demand by the kernel layer
    int32_t edgeId = 0;           // id of the body edge the curve came from; 0 for a drawn curve
};
