// The spline entity (kind 12): cubic spans through points, each point with a slope handle.
#pragma once

#include "Curves/CurveEntity.h"

#include <vector>

// A through-point's slope: its status and the length of its incoming handle.
struct SplineSlope {
    uint8_t status = 0;
    double length = 0;
};

// Minimal until splines are built: the kind and the fields the kernel layer builds the edge from. Of its
// n points the first n/2 are the through-points, the next n/2 their slope handles.
class SplineEntity : public CurveEntity {
public:
    SplineEntity() { attributes.kind = 12; }

    std::vector<SplineSlope> slopes; // one per through-point
};
