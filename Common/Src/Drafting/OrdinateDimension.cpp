// Ordinate dimensions.
#include "Drafting/OrdinateDimension.h"

// Minimal until ordinate dimensions are built: nothing to recompute.
int16_t OrdinateDimension::FamilyUpdate(DimensionEntity&, int) {
    return 1;
}

// Minimal until ordinate dimensions are built: no geometry.
void OrdinateDimension::FamilyRebuild(DimensionEntity&, int) {}

// Minimal until ordinate dimensions are built: nothing drawn besides the texts.
void OrdinateDimension::FamilyDraw(DimensionEntity&, int) {}

// Minimal until ordinate dimensions are built: no lines to explode.
int32_t OrdinateDimension::FamilyExplode(DimensionEntity&, DynArray&) {
    return 0;
}

// Minimal until ordinate dimensions are built: the points, axes and texts move as a whole.
void OrdinateDimension::FamilyTransform(DimensionEntity& dimension, int mode, const ::Transform& transform) {
    dimension.TransformGeneric(mode, transform);
}

// Minimal until ordinate dimensions are built: nothing measured.
double OrdinateDimension::FamilyMeasurement(DimensionEntity&) {
    return 0;
}

// Minimal until ordinate dimensions are built: the plain copy.
DimensionEntity* OrdinateDimension::FamilyDuplicate(DimensionEntity& dimension,
                                                    const ::Transform* transform) {
    return dimension.DuplicateGeneric(transform);
}

// Minimal until ordinate dimensions are built: the plain transform.
void OrdinateDimension::FamilyOwnTransform(DimensionEntity& dimension, int mode,
                                           const ::Transform& transform) {
    dimension.TransformGeneric(mode, transform);
}
