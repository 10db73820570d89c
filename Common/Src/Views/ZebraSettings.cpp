// The stripe cylinder and its band colours.
#include "Views/ZebraSettings.h"

#include "Foundation/Geometry.h"
#include "Views/ViewRecord.h"

#include <algorithm>
#include <cmath>

// Colours face points with stripes by following a ray from each point to a cylinder and taking the
// band it meets. PrepareView must run before StripeColour and again after a change of axis,
// origin, radius or view, since it derives the frame and eye that StripeColour reads. StripeColour
// also leaves its ray and hit points in the shared object.
ZebraSettings gZebraSettings;

int16_t ZebraSettings::GetAxisVector(Vec3& out) const {
    out.Set(axis == 0 ? 1 : 0, axis == 1 ? 1 : 0, axis == 2 ? 1 : 0);
    return axis;
}

void ZebraSettings::SetAxis(int16_t value) {
    if (value >= 0 && value <= 2)
        axis = value;
}

void ZebraSettings::SetStripeCount(int16_t value) {
    if (value > 1)
        stripeCount = value;
}

void ZebraSettings::SetRadius(double value) {
    if (value > 0.0001)
        radius = value;
}

void ZebraSettings::SetDarkFraction(double value) {
    if (value > 0.0 && value < 1.0)
        darkFraction = value;
}

void ZebraSettings::PrepareView() {
    Vec3 axisVector;
    GetAxisVector(axisVector);
    axisRotation.SetRotationBetween(axisVector, Vec3{0, 1, 0});
    Transform shift;
    shift.Translate(shift, -origin.x, -origin.y, -origin.z);
    MultiplyTransforms(toCylinderFrame, shift, axisRotation);
    // With radius 50 the eye lies 100 units from the view's reference point, against the view
    // normal. Without a current view the previous eye stays.
    if (gCurrentView)
        virtualEye = gCurrentView->ref - 2.0 * radius * gCurrentView->viewNormal;
}

RgbColor ZebraSettings::StripeColour(const Vec3& point, const Vec3& normal, double* t, Vec3* hitOut,
                                     int reflect) {
    Vec3 direction = normal;
    if (reflect) {
        Vec3 d = point - virtualEye;
        d.Normalize(d);
        direction = d - 2.0 * Dot(d, normal) * normal;
    }
    rayOrigin = point;
    rayDirection = direction;
    work = direction;

    Vec3 p, d;
    TransformPoint(p, point, toCylinderFrame);
    // A direction is only rotated; the shift by the origin would falsify it.
    TransformPoint(d, direction, axisRotation);
    // Coefficients of b s² + e s + c = 0 across the axis. From the cylinder's centre along (1, 0,
    // 0) with axis 1 and radius 50: b = 1, e = 0, c = -2500, so the roots are -50 and 50.
    const double b = d.x * d.x + d.z * d.z;
    const double e = 2.0 * (p.x * d.x + p.z * d.z);
    const double c = p.x * p.x + p.z * p.z - radius * radius;
    const double q = e * e - 4.0 * b * c;
    // A ray along the axis never meets the cylinder's side.
    if (q < 0.0 || std::fabs(b) <= 5e-7) {
        if (t)
            *t = 0.0;
        if (hitOut)
            hitOut->Set(0, 0, 0);
        return lightColour;
    }
    const double s1 = (-e - std::sqrt(q)) / (2.0 * b);
    const double s2 = (-e + std::sqrt(q)) / (2.0 * b);
    // From inside the cylinder the first root lies behind the point: the exit ahead of it counts.
    const bool bothAhead = s1 >= 0.0 && s2 >= 0.0;
    hit = point + (bothAhead ? s1 : s2) * direction;
    secondHit = point + (bothAhead ? s2 : s1) * direction;

    Vec3 axisVector;
    GetAxisVector(axisVector);
    Vec3 v = hit - origin;
    // Dropping the part along the axis makes the colour depend on the angle alone, so the bands
    // run parallel to the axis.
    v = v - Dot(v, axisVector) * axisVector;
    v.Normalize(v);
    work = v;
    const Vec3 reference = axis == 0 ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
    const double theta = AngleAtVertex(reference, Vec3{0, 0, 0}, v, axisVector);
    // With 8 stripes each spans 45 degrees: an angle of 100 gives u = 2.22 and f = 0.22, which is
    // dark at a fraction of 0.5.
    const double u = theta / (360.0 / stripeCount);
    const double f = u - std::floor(u);
    if (t)
        *t = std::clamp(theta / 360.0, 0.0, 1.0);
    if (hitOut)
        *hitOut = hit;
    return f > darkFraction ? lightColour : darkColour;
}
