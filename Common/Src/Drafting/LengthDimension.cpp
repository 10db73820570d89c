// Length dimensions.
#include "Drafting/LengthDimension.h"

// Minimal until length dimensions are built: nothing to recompute.
int16_t LengthDimension::FamilyUpdate(DimensionEntity&, int) {
    return 1;
}

// Minimal until length dimensions are built: no geometry.
void LengthDimension::FamilyRebuild(DimensionEntity&, int) {}

// Minimal until length dimensions are built: nothing drawn besides the texts.
void LengthDimension::FamilyDraw(DimensionEntity&, int) {}

// Minimal until length dimensions are built: no lines to explode.
int32_t LengthDimension::FamilyExplode(DimensionEntity&, DynArray&) {
    return 0;
}

// Minimal until length dimensions are built: the points, axes and texts move as a whole.
void LengthDimension::FamilyTransform(DimensionEntity& dimension, int mode, const ::Transform& transform) {
    dimension.TransformGeneric(mode, transform);
}

// Minimal until length dimensions are built: nothing measured.
double LengthDimension::FamilyMeasurement(DimensionEntity&) {
    return 0;
}

// Minimal until length dimensions are built: the level is stored as every entity stores it.
void LengthDimension::FamilySetResolutionLevel(DimensionEntity& dimension, int level) {
    dimension.DrawingEntity::SetResolutionLevel(level);
}
