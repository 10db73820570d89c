// Construction lines through a point: along the work plane's X direction (mode 1), its Y direction
// (mode 2) or the rotated direction (mode 10).
#pragma once

struct Vec3;

// The stroke gestures and the shell give the points of the stroke (equal for a single point); the
// result is the tool's.
int ConstructionLineThroughPoint(int mode, const Vec3& start, const Vec3& end);
