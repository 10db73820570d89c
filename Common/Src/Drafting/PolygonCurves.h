// Polygons from curves: the closed point chain of a set of curves (which subtype-6 polygons follow and the
// aircraft pack's point chains use), and the curves that trace a polygon.
#pragma once

#include "Foundation/Vec3.h"

#include <cstdint>
#include <vector>

class DrawingEntity;
class DynArray;

// The points a curve contributes to a chain: a polyline's own vertices (a segment-pair polyline's only
// when its pairs make one sequence), any other curve sampled evenly at `samples` parameters; thinned of
// points that add nothing (1e-5). 1 when the curve gave points; nothing for an entity that is no curve.
int16_t GetCurveChainPoints(DrawingEntity* curve, std::vector<Vec3>& points, int16_t samples);
// Among the curves' point lists not used yet (a list without points never competes), the one with an
// end nearest to an end of the chain; -1 when none is left.
int FindNextChainCurve(const std::vector<std::vector<Vec3>>& curves, const std::vector<int16_t>& used,
                       const Vec3& chainStart, const Vec3& chainEnd);
// Joins the curve's points to the chain at the nearest pair of ends (reversing the curve, the chain or
// both), skipping the points that repeat the chain's last point within 1e-6.
void AppendChainCurve(std::vector<Vec3> curve, std::vector<Vec3>& chain);
// The closed chain of the curves' points, from the first curve's points on; the first point is repeated
// at the end unless the ends already meet within 1e-4. Empty when the first curve gives no points.
void ChainCurvePoints(const DynArray& curves, std::vector<Vec3>& chain, int16_t samples);
