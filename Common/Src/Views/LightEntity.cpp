// The light entity's fields and direction.
#include "Views/LightEntity.h"

LightEntity::LightEntity(uint8_t lightKind, const Vec3& position, const Vec3& direction) {
    attributes.kind = kLightKind;
    attributes.subtype = lightKind;
    attributes.lineAttributes.color = RgbColor{255, 255, 255};
    const Vec3 both[2] = {position, position + direction};
    SetPoints(both, 2);
    SetDirection(direction);
}

Vec3& LightEntity::GetDirection(Vec3& out) const {
    out = Vec3{0, 0, -1};
    if (pointCount < 2 || !points)
        return out;
    Vec3 d = points[1] - points[0];
    if (d.Length() > 0)
        d.Normalize(out);
    return out;
}

void LightEntity::SetDirection(const Vec3& direction) {
    if (pointCount < 2 || !points)
        return;
    double distance = PointDistance(points[0], points[1]);
    if (distance <= 0)
        distance = 1;
    Vec3 unit = direction;
    if (unit.Length() <= 0)
        return;
    unit.Normalize(unit);
    points[1] = points[0] + distance * unit;
}
