// The stripe cylinder of the reflection and normal stripe displays: its axis, stripes, radius and band
// colours, and the colour a face point takes from where its ray meets the cylinder.
#pragma once

#include "Foundation/Transform.h"
#include "Foundation/Vec3.h"
#include "Model/RgbColor.h"

#include <cstdint>

class ZebraSettings {
public:
    // The axis vector (1, 0, 0), (0, 1, 0) or (0, 0, 1); answers the axis.
    int16_t GetAxisVector(Vec3& out) const;
    // Each stores the value only when it is accepted: an axis 0 to 2, more than one stripe, a radius over
    // 0.0001, a dark fraction strictly between 0 and 1.
    void SetAxis(int16_t value);
    void SetStripeCount(int16_t value);
    void SetRadius(double value);
    void SetDarkFraction(double value);
    // Sets up the cylinder frame and the virtual eye for one picture of the current view.
    void PrepareView();
    // The band colour at face point P with unit normal N: the ray goes along N, or along the reflection of
    // the virtual eye's line of sight when `reflect` is set. t gets the angle round the axis as a
    // fraction of the turn and hitOut the cylinder point; a ray that misses gives the light colour.
    RgbColor StripeColour(const Vec3& point, const Vec3& normal, double* t, Vec3* hitOut, int reflect);

    int16_t axis = 1;
    int16_t stripeCount = 8;
    double radius = 50.0;
    Vec3 origin{0, 0, 0};
    double darkFraction = 0.5;
    RgbColor darkColour{20, 20, 20};
    RgbColor lightColour{190, 190, 190};
    double tolerance = 0.0001;
    Transform axisRotation;    // carries the axis onto +Y
    Transform toCylinderFrame; // by -origin, then axisRotation
    Vec3 rayOrigin{0, 0, 0};
    Vec3 rayDirection{0, 0, 0};
    Vec3 virtualEye{0, 0, 0};
    Vec3 work{0, 0, 0};
    Vec3 hit{0, 0, 0};
    Vec3 secondHit{0, 0, 0};
};

// The one stripe setting of the program, edited by the stripe settings dialog.
extern ZebraSettings gZebraSettings;
