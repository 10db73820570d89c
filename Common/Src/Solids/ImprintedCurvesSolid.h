// The solid of curves imprinted on another solid's body (subtype 46).
#pragma once

#include <cstdint>

class SolidEntity;

// Imprints the curves (inputs 2.. of kind 106) on a copy of the body of input 1, projected along the
// solid's p1 - p0 when it has a length, and binds the result to the solid. 0 without a body input or when
// the imprint fails.
int16_t RegenerateImprintedCurves(SolidEntity* solid);
