// Angular dimensions.
#include "Drafting/AngularDimension.h"

// Minimal until angular dimensions are built: nothing to recompute.
int16_t AngularDimension::FamilyUpdate(DimensionEntity&, int) {
    return 1;
}

// Minimal until angular dimensions are built: no geometry.
void AngularDimension::FamilyRebuild(DimensionEntity&, int) {}

// Minimal until angular dimensions are built: nothing drawn besides the texts.
void AngularDimension::FamilyDraw(DimensionEntity&, int) {}

// Minimal until angular dimensions are built: no lines to explode.
int32_t AngularDimension::FamilyExplode(DimensionEntity&, DynArray&) {
    return 0;
}

// Minimal until angular dimensions are built: the points, axes and texts move as a whole.
void AngularDimension::FamilyTransform(DimensionEntity& dimension, int mode, const ::Transform& transform) {
    dimension.TransformGeneric(mode, transform);
}

// Minimal until angular dimensions are built: nothing measured.
double AngularDimension::FamilyMeasurement(DimensionEntity&) {
    return 0;
}
