// Detail callouts (dimension subtypes 102): the circle drawn round the area a detail view shows, with the
// view's label centred below it until the user drags the label elsewhere.
#pragma once

#include "Drafting/DimensionEntity.h"

class DetailCalloutDimension : public DimensionEntity {
public:
    // Subtype 102 with the style copied.
    explicit DetailCalloutDimension(const DimensionStyle& source);

    // Places the label: where the user dropped it, else centred below the circle. 0 without a label.
    static int16_t LayoutLabel(DimensionEntity& dimension);
    // Lays out the label; 1.
    static int16_t FamilyUpdate(DimensionEntity& dimension, int fromRegenerate);
    // The circle through p1 about p0, sampled by the resolution level.
    static void FamilyRebuild(DimensionEntity& dimension, int mode);
    static void FamilyDraw(DimensionEntity& dimension, int mode);
    // One line per segment of the circle; the number appended.
    static int32_t FamilyExplode(DimensionEntity& dimension, DynArray& list);
    // A single dragged vertex moves alone (the label then stays where it is dropped); otherwise the whole
    // callout is transformed.
    static void FamilyTransform(DimensionEntity& dimension, int mode, const ::Transform& transform);
    static double FamilyMeasurement(DimensionEntity& dimension);
    // Stores the level and rebuilds the circle at once.
    static void FamilySetResolutionLevel(DimensionEntity& dimension, int level);
};
