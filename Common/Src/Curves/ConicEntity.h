// The conic entity (kind 11): a conic span from its first point to its second, its end tangents meeting at
// the slope-control point, its fullness set by Rho.
#pragma once

#include "Curves/CurveEntity.h"

// Minimal until conics are built: the kind and the fields the kernel layer builds the edge from.
class ConicEntity : public CurveEntity {
public:
    ConicEntity() { attributes.kind = 11; }

    double rho = 0.5;           // "Rho": 0.5 a parabola, below an ellipse, above a hyperbola
    Vec3 slopeControl{0, 0, 0}; // "Slope Control": where the end tangents meet
};
