// Colour conversions and the "RGB8" value group.
#include "Model/RgbColor.h"

#include "Foundation/Vec3.h"

namespace {

uint8_t UnitToByte(double v) {
    if (v > 1.0)
        return 255;
    if (v < 0.0)
        return 0;
    return static_cast<uint8_t>(v * 255.0);
}

} // namespace

void RgbColor::SetFromUnit(double r, double g, double b) {
    red = UnitToByte(r);
    green = UnitToByte(g);
    blue = UnitToByte(b);
}

void RgbColor::SetFromVector(const Vec3& v) {
    SetFromUnit(v.x, v.y, v.z);
}
