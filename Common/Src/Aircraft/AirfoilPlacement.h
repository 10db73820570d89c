// The airfoil tool: an airfoil section chosen in the Airfoil Wizard, placed on a picked chord as one
// interpolating B-spline per side, and the same placement for the sections of an imported airplane.
#pragma once

#include "Foundation/Vec3.h"

#include <cstdint>

class DrawingEntity;
class DynArray;

// The number of points per resampled curve of the curve export (2 to 4000); a NACA placement sets it
// to the section's point count.
extern int16_t gExportPointCount;

// The normal of the tool's plane choice: 1 the x-y plane, 2 the x-z plane (normal -y), 3 the y-z plane,
// 4 the work plane's Z axis (negated when it points along +x), any other the x-y plane.
Vec3 AirfoilPlaneNormal(int16_t choice);

// One placement on the chord points[0] (leading edge) to points[1] (trailing edge): runs the wizard
// and adds the built curves to the drawing in one undo group.
void PlaceAirfoil(int16_t choice, const Vec3* points);
// Builds the side curves (not added to the drawing) into `curves`: placement[0] gets the section's
// x = 0, placement[1] its x = 1; the section's thickness lies toward the orientation point (choice -1)
// or toward placement[0] + the choice's normal. With closeLeadingEdge both sides leave their common
// start along one tangent line. False when upperCount is 0 or a spline cannot be built.
bool BuildAirfoilCurves(int16_t choice, const Vec3* placement, const Vec3* upper, const Vec3* lower,
                        int16_t upperCount, int16_t lowerCount, bool closeLeadingEdge, DynArray* curves,
                        const Vec3& orientationPoint);
// The sections of an airplane import: the file's section through placement[0] (leading edge),
// placement[1] (trailing edge) and placement[2] (a point giving the section's plane), closed at the
// leading edge; nothing is added to the drawing. True when at least one curve was built.
bool PlaceAirfoilFromFile(const char16_t* path, const Vec3* placement, DrawingEntity** upperCurve,
                          DrawingEntity** lowerCurve);
