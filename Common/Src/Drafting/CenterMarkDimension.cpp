// Center marks.
#include "Drafting/CenterMarkDimension.h"

// Minimal until center marks are built: nothing to recompute.
int16_t CenterMarkDimension::FamilyUpdate(DimensionEntity&, int) {
    return 1;
}

// Minimal until center marks are built: no geometry.
void CenterMarkDimension::FamilyRebuild(DimensionEntity&, int) {}

// Minimal until center marks are built: nothing drawn besides the texts.
void CenterMarkDimension::FamilyDraw(DimensionEntity&, int) {}

// Minimal until center marks are built: no lines to explode.
int32_t CenterMarkDimension::FamilyExplode(DimensionEntity&, DynArray&) {
    return 0;
}

// Minimal until center marks are built: the points, axes and texts move as a whole.
void CenterMarkDimension::FamilyTransform(DimensionEntity& dimension, int mode,
                                          const ::Transform& transform) {
    dimension.TransformGeneric(mode, transform);
}

// Minimal until center marks are built: nothing measured.
double CenterMarkDimension::FamilyMeasurement(DimensionEntity&) {
    return 0;
}
