// Moving one definition point of a solid.
#include "Solids/SolidEntity.h"

int16_t SolidEntity::MoveDefinitionPoint(int16_t, int32_t index, const Vec3& point) {
    if (index < 0 || index >= pointCount)
        return 0;
    points[index] = point;
    return Regenerate();
}
