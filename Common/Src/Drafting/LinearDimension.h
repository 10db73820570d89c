// Linear dimensions (horizontal, vertical, aligned and smart) (dimension subtypes 76-79): the family's
// geometry, drawing, explode, transform and measurement, which DimensionEntity calls by subtype.
#pragma once

#include "Drafting/DimensionEntity.h"

class LinearDimension : public DimensionEntity {
public:
    // Recomputes the picked points and geometry from the associated objects (fromRegenerate 1 when
    // Regenerate calls it, 0 as the first stage of RegenGeometry); 0 on failure.
    static int16_t FamilyUpdate(DimensionEntity& dimension, int fromRegenerate);
    // Rebuilds texts and display points.
    static void FamilyRebuild(DimensionEntity& dimension, int mode);
    static void FamilyDraw(DimensionEntity& dimension, int mode);
    // Appends the lines and terminators as plain entities; the number appended.
    static int32_t FamilyExplode(DimensionEntity& dimension, DynArray& list);
    static void FamilyTransform(DimensionEntity& dimension, int mode, const ::Transform& transform);
    static double FamilyMeasurement(DimensionEntity& dimension);
    // The direction along which the dimension line stands off the measured points; false when the
    // dimension has none yet.
    static bool FamilyOffsetDirection(DimensionEntity& dimension, Vec3& direction);
    // Adds the family's line points to an extents box.
    static void FamilyExtents(DimensionEntity& dimension, int mode, Vec3& minimum, Vec3& maximum);
};
