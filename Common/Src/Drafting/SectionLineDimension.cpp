// Section lines.
#include "Drafting/SectionLineDimension.h"

// Minimal until section lines are built: nothing to recompute.
int16_t SectionLineDimension::FamilyUpdate(DimensionEntity&, int) {
    return 1;
}

// Minimal until section lines are built: no geometry.
void SectionLineDimension::FamilyRebuild(DimensionEntity&, int) {}

// Minimal until section lines are built: nothing drawn besides the texts.
void SectionLineDimension::FamilyDraw(DimensionEntity&, int) {}

// Minimal until section lines are built: no lines to explode.
int32_t SectionLineDimension::FamilyExplode(DimensionEntity&, DynArray&) {
    return 0;
}

// Minimal until section lines are built: the points, axes and texts move as a whole.
void SectionLineDimension::FamilyTransform(DimensionEntity& dimension, int mode,
                                           const ::Transform& transform) {
    dimension.TransformGeneric(mode, transform);
}

// Minimal until section lines are built: nothing measured.
double SectionLineDimension::FamilyMeasurement(DimensionEntity&) {
    return 0;
}
