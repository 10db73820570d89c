// Helpers of the deformable-modelling tests.
#pragma once

#include <vector>

class ENTITY;

// The spline data of a face's surface that refinement changes.
struct Knots {
    std::vector<double> u, v; // inner knots, each once
    int degreeU = 0, degreeV = 0;
};

Knots KnotsOf(ENTITY* face);
