// Whether curves in order close: the test the profile and polygon builders make of a chained selection.
#pragma once

#include <cstdint>

class DynArray;

// The largest gap between two curves of a chain that still joins them.
constexpr double kCurveChainTolerance = 0.001;

// 1 when the curves, in the order given (each one either way round), run end to end and the last comes
// back to the start of the first, every joint within the tolerance; a single curve when its ends lie
// within 1e-4. 0 for an empty list and for anything that is not a curve.
int16_t IsCurveChainClosed(const DynArray* curves, double tolerance = kCurveChainTolerance);
