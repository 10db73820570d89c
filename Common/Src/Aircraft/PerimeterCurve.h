// The perimeter distribution: cross-section curves grouped by the x of their start points, the lengths at
// each station added, and a curve through (station, 0, total length).
#pragma once

#include <cstdint>

class CurveEntity;
class DynArray;

// Most stations one perimeter curve takes.
constexpr int kMostPerimeterStations = 100;

// What BuildPerimeterCurve made of the selection.
enum class PerimeterOutcome { Built, TooFewStations, TooManyStations, NotMade };

// The perimeter curve of the picked curves, in the drawing and shown, in *curve (null unless Built).
PerimeterOutcome BuildPerimeterCurve(const DynArray& selection, CurveEntity** curve);
