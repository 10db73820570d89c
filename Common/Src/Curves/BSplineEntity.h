// The B-spline entity (kind 17): the drawing's free-form curve.
#pragma once

#include "Curves/CurveEntity.h"

// Minimal until B-splines are built: the kind and the kernel entity of its own.
class BSplineEntity : public CurveEntity {
public:
    BSplineEntity();
    // Frees its kernel entity through the kernel layer.
    ~BSplineEntity() override;

    ENTITY* kernelEntity = nullptr; // owned; takes the place of the kernel edge for this kind
    int16_t regenerationFlag = 1;   // 0 while a drag moves it: it is regenerated once the drag ends
};
