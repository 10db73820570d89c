// Curves that a projection made from a source curve.
#pragma once

#include <cstdint>

class DrawingEntity;

// Turns the projected curve to run the way the source does (with flag 0): 1 when it was reversed, 0 when
// it already ran that way.
int16_t OrientProjectedCurve(DrawingEntity* source, DrawingEntity* curve, int16_t flag);
