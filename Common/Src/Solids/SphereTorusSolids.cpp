// The sphere and torus solids in their point forms, and the linked items of local face solids.
#include "Solids/SolidPrimitives.h"

#include <cstring>

// Builds sphere and torus solids, either from a subtype with small default sizes or from given
// points, and keeps linked items in a solid's parameter records. The constructors set subtype,
// points and sizes first and regenerate last, so that regeneration finds them in place.
// SetLinkedItem and GetLinkedItem share one record layout: eight bytes in the first real and a
// number in slot 12.
SphereSolid::SphereSolid(int subtype) {
    attributes.subtype = uint8_t(subtype);
    if (subtype == 100) {
        const Vec3 centre{0, 0, 0};
        SetPoints(&centre, 1);
        paramValues[0] = 0.5;
    } else {
        const Vec3 points[] = {{0, 0, 0}, {0.5, 0, 0}};
        SetPoints(points, 2);
    }
    DrawingEntity::Regenerate();
}

SphereSolid::SphereSolid(const Vec3& centre, const Vec3& radiusVector) {
    attributes.subtype = 101;
    const Vec3 points[] = {centre, centre + radiusVector};
    SetPoints(points, 2);
    Regenerate();
}

SphereSolid::SphereSolid(const Vec3& first, const Vec3& onSphere, ThroughPoint) {
    attributes.subtype = 102;
    const Vec3 points[] = {first, onSphere};
    SetPoints(points, 2);
    Regenerate();
}

TorusSolid::TorusSolid(int subtype) {
    attributes.subtype = uint8_t(subtype);
    paramValues[0] = 0.5;
    paramValues[1] = 0.125;
    const Vec3 points[] = {
        {0, 0, 0}, {subtype == 152 ? 1.0 : 0.5, subtype == 152 ? 1.0 : 0.0, 0}, {1, 1, 0.5}};
    // The count cuts one array to fit the form: 150 takes the centre, 151 adds (0.5, 0, 0), and
    // 152 uses (1, 1, 0) and (1, 1, 0.5).
    SetPoints(points, subtype == 152 ? 3 : subtype == 151 ? 2 : 1);
    DrawingEntity::Regenerate();
}

TorusSolid::TorusSolid(const Vec3& centre, const Vec3& vector) {
    attributes.subtype = 151;
    const Vec3 points[] = {centre, centre + vector};
    SetPoints(points, 2);
    paramValues[0] = PointDistance(points[0], points[1]);
    paramValues[1] = 0.25 * paramValues[0];
    Regenerate();
}

TorusSolid::TorusSolid(const Vec3& p0, const Vec3& p1, double a, const Vec3& d1, const Vec3& d2) {
    attributes.subtype = 152;
    Vec3 across;
    // The third point stands at distance a from p1, square to d1 and d2.
    ScaleToLength(across, Cross(d1, d2), a);
    const Vec3 points[] = {p0, p1, p1 + across};
    SetPoints(points, 3);
    paramValues[0] = 4 * a;
    paramValues[1] = a;
    xAxis = d1;
    yAxis = d2;
    Regenerate();
}

void SolidEntity::SetLinkedItem(SolidEntity* solid, int32_t index, int32_t value, const int32_t* bodyAndId) {
    if (!solid)
        return;
    SetSolidParam(solid, 9, index, index);
    SolidParamTable* table = FindSolidParamTable(solid, index);
    if (!table)
        return;
    // The pair travels in the record's first real as its eight bytes.
    if (bodyAndId)
        std::memcpy(&table->values[0], bodyAndId, sizeof table->values[0]);
    // 0 and -1 are not written, so slot 12 keeps what it held.
    if (value != 0 && value != -1)
        table->Set(12, value);
}

// Without a record it returns 0 and leaves both outputs untouched. bodyAndId needs room for two
// values.
int16_t SolidEntity::GetLinkedItem(SolidEntity* solid, int32_t index, int32_t* value, int32_t* bodyAndId) {
    const SolidParamTable* table = solid ? FindSolidParamTable(solid, index) : nullptr;
    if (!table)
        return 0;
    if (bodyAndId)
        std::memcpy(bodyAndId, &table->values[0], sizeof table->values[0]);
    if (value)
        *value = int32_t(table->Get(12));
    return 1;
}
