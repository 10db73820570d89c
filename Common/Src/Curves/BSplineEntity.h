// The B-spline entity (kind 17): the drawing's free-form curve.
#pragma once

#include "Curves/CurveEntity.h"

#include <vector>

// Minimal until B-splines are built: the kind, the kernel entity of its own and the fields the kernel
// layer builds the edge from (subtype 1 interpolated with optional end slopes, 2 Bezier chain, 3 control
// points, 4 and 6 hold a kernel edge).
class BSplineEntity : public CurveEntity {
public:
    BSplineEntity();
    // Frees its kernel entity through the kernel layer.
    ~BSplineEntity() override;

    ENTITY* kernelEntity = nullptr;  // owned; takes the place of the kernel edge for this kind
    int16_t s4 = 0;                  // "S4": 10 when the NURB data below is stored
    double r7 = 0.0005;              // "R7": fit tolerance
    uint8_t slopeStatus[2] = {0, 0}; // "Slope Status": start slope set, end slope set
    int16_t degree = 3;              // "More nurb data...": degree, knots, weights
    std::vector<double> knots;
    std::vector<double> weights;
    int16_t regenerationFlag = 1; // 0 while a drag moves it: it is regenerated once the drag ends
};
