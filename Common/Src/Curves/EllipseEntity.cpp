// The ellipse entity.
#include "Curves/EllipseEntity.h"

#include <cmath>

EllipseEntity::EllipseEntity(const Vec3& c, const Vec3& x, const Vec3& normal, double ratio, double start,
                             double end, int level) {
    attributes.kind = 13;
    attributes.subtype = 5;
    attributes.resolutionLevel = static_cast<uint8_t>(level);
    center = c;
    majorRadius = std::sqrt(Dot(x, x));
    minorRadius = majorRadius * ratio;
    xAxis = majorRadius > 0 ? (1.0 / majorRadius) * x : x;
    const Vec3 y = Cross(normal, xAxis);
    const double l = std::sqrt(Dot(y, y));
    yAxis = l > 0 ? (1.0 / l) * y : y;
    startAngle = start;
    endAngle = end;
    Regenerate();
}
