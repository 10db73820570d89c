// The sum of two distribution curves: both cut across x at evenly spaced stations over their joint x
// range, the two cut points added station by station and a curve interpolated through the sums.
#pragma once

#include "Foundation/Vec3.h"

#include <cstdint>

class CurveEntity;
class DrawingEntity;

// The sum curve of n stations, in the drawing and shown, in *result (null when too few stations were cut).
// False when n < 1, a curve is missing or has no extents box.
bool SumCurves(int32_t n, DrawingEntity* curve1, DrawingEntity* curve2, CurveEntity** result);
// The sum point at the station x: the first crossing of each curve added, a curve that is not cut left out.
// sideFlag 0 (first station) and 1 (last) move a plane that cuts neither curve by 0.001 inwards, up to 100
// times; -1 gives up at once.
bool SumAtStation(int sideFlag, DrawingEntity* curve1, DrawingEntity* curve2, double x, Vec3& point);
