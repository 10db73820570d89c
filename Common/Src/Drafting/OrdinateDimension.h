// Ordinate dimensions (dimension subtypes 96-98): the family's geometry, drawing, explode, transform and
// measurement, which DimensionEntity calls by subtype.
#pragma once

#include "Drafting/DimensionEntity.h"

class OrdinateDimension : public DimensionEntity {
public:
    // Subtype 96 in the XY plane.
    OrdinateDimension();
    // Subtype 96 with a copy of the style record, associative by its flags.
    explicit OrdinateDimension(const DimensionStyle& source);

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
    // Ordinates copy and move as a chain of their own.
    static DimensionEntity* FamilyDuplicate(DimensionEntity& dimension, const ::Transform* transform);
    static void FamilyOwnTransform(DimensionEntity& dimension, int mode, const ::Transform& transform);
};
