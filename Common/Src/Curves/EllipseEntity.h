// The ellipse entity (kind 13): an ellipse or elliptical arc by centre, axes, radii and angles, or of
// subtypes 2 and 4 inscribed in a parallelogram given by three points.
#pragma once

#include "Curves/CurveEntity.h"

// Minimal until ellipses are built: the kind and the fields the kernel layer builds the edge from.
class EllipseEntity : public CurveEntity {
public:
    EllipseEntity() { attributes.kind = 13; }
    // Subtype 5 about the centre: the x-axis vector's length is the major radius, the minor radius is the
    // major times the ratio, the y-axis is normal x x-axis; angles in degrees; regenerated.
    EllipseEntity(const Vec3& center, const Vec3& xAxis, const Vec3& normal, double ratio, double startAngle,
                  double endAngle, int level);

    double majorRadius = 1; // "Major/Minor Radius"
    double minorRadius = 1;
    double startAngle = 0; // "Start/End Angle", degrees
    double endAngle = 360;
    Vec3 center{0, 0, 0};
    Vec3 xAxis{1, 0, 0}; // "X-Axis", "Y-Axis": unit directions of the two radii
    Vec3 yAxis{0, 1, 0};
};
