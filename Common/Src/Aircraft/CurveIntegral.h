// The curve integral: the area between the picked curves and an axis line in their plane, reported in
// the square of the drawing's unit.
#pragma once

class DynArray;

// The absolute sum over the curves of the signed strip areas between each curve (99 straight steps)
// and the axis line through the origin along the first axis perpendicular to their plane, in square
// inches. The normal of the plane is the curves' own, else the current coordinate system's Z axis.
double IntegrateCurves(const DynArray& curves);
