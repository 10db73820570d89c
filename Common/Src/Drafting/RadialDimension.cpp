// Radial and diametric dimensions.
#include "Drafting/RadialDimension.h"

// Minimal until radial and diametric dimensions are built: nothing to recompute.
int16_t RadialDimension::FamilyUpdate(DimensionEntity&, int) {
    return 1;
}

// Minimal until radial and diametric dimensions are built: no geometry.
void RadialDimension::FamilyRebuild(DimensionEntity&, int) {}

// Minimal until radial and diametric dimensions are built: nothing drawn besides the texts.
void RadialDimension::FamilyDraw(DimensionEntity&, int) {}

// Minimal until radial and diametric dimensions are built: no lines to explode.
int32_t RadialDimension::FamilyExplode(DimensionEntity&, DynArray&) {
    return 0;
}

// Minimal until radial and diametric dimensions are built: the points, axes and texts move as a whole.
void RadialDimension::FamilyTransform(DimensionEntity& dimension, int mode, const ::Transform& transform) {
    dimension.TransformGeneric(mode, transform);
}

// Minimal until radial and diametric dimensions are built: nothing measured.
double RadialDimension::FamilyMeasurement(DimensionEntity&) {
    return 0;
}
