// The geometry of the 2D corner tools: the corner of two curves, the fillet arc between them and the trim
// of both curves to it or to their corner, the chamfer line by one distance or by a distance and an angle,
// the trim of three curves to the circle that touches them, and the shape of the curve that fills the gap
// between two curve ends. The arc, line or fill curve made is handed back to the caller, which adds it to
// the drawing; the pieces that replace trimmed curves are added here.
#pragma once

#include <cstdint>

class CurveEntity;
class LineEntity;
struct Vec3;

// Corner modes: build the arc or line only; trim each curve where the arc or line meets it; trim both
// curves to their common corner (no arc).
constexpr uint8_t kCornerBuildOnly = 1;
constexpr uint8_t kCornerTrim = 3;
constexpr uint8_t kCornerToIntersection = 4;

// The corner of the two curves nearest the hint: where they cross, else where they cross taken unbounded,
// in which case a line or an arc that stops short is lengthened to it. 1 with the point, 0 when the curves
// never meet.
int16_t FindCornerPoint(CurveEntity* curve1, CurveEntity* curve2, const Vec3& hint, Vec3* out);

// The fillet arc of the radius between the curves (pick points[0] on curve1, [1] on curve2; the hint is
// their midpoint), drawn, not in the drawing; the curves are trimmed to it in mode 3. Curves that do not
// lie in one plane are filleted on their projections onto the plane through curve1's start, and trimmed on
// themselves. A radius of 0 trims both curves to their corner in every mode and gives no arc. Null (after
// the warning 608) when no fillet can be made, the curves then unchanged.
CurveEntity* FilletCorner(CurveEntity* curve1, CurveEntity* curve2, double radius, const Vec3& hint,
                          const Vec3 picks[2], uint8_t mode);

// The chamfer line between the points at the distance from the corner on each curve, towards the picked
// side, drawn, not in the drawing; with an angle (degrees, not 0) the point on curve2 is where the line
// from curve1's point at that angle to curve2 meets it. In mode 3 each curve loses its part beyond the
// line. Null when the curves have no corner.
LineEntity* ChamferCorner(CurveEntity* curve1, CurveEntity* curve2, double distance, double angle,
                          const Vec3& hint, const Vec3 picks[2], uint8_t mode);

// Trims three curves to the circle that touches curve i at touch point i: the curve touched at the middle
// point is deleted (the arc takes its place), the other two keep their parts away from it. One undo record
// each; the caller's group must be open.
void TrimThreeCurveFillet(const Vec3 touch[3], CurveEntity* curves[3]);

// The handles of the fill curve between two curve ends. On entry the control points are [Q1, Q1 + D1,
// Q2 + D2, Q2] (each end's point and first derivative), the end parameters 0 or 1 say which end of each
// curve it is. The two inner points become the handles' ends: 0.33 of the way to the crossing of the two
// tangent lines when they cross in one plane (the crossing then in *crossing), else a third of the chord
// along each tangent; each handle points away from its curve.
void FillCurveHandles(int16_t end1, int16_t end2, Vec3 control[4], Vec3* crossing);
// Matches the ends of the refined fill curve (at least six control points p0 ... p5) to the two curves:
// at an end where the curve is straight the first two inner control points lie on the handle's line, on a
// curved one they keep their direction with the handle's length; the fill curve is regenerated.
void MatchFillCurveEnds(const Vec3 control[4], CurveEntity* curve1, CurveEntity* curve2, CurveEntity* fill);
