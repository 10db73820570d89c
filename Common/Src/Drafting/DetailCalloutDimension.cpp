// Detail callouts.
#include "Drafting/DetailCalloutDimension.h"

// Minimal until detail callouts are built: nothing to recompute.
int16_t DetailCalloutDimension::FamilyUpdate(DimensionEntity&, int) {
    return 1;
}

// Minimal until detail callouts are built: no geometry.
void DetailCalloutDimension::FamilyRebuild(DimensionEntity&, int) {}

// Minimal until detail callouts are built: nothing drawn besides the texts.
void DetailCalloutDimension::FamilyDraw(DimensionEntity&, int) {}

// Minimal until detail callouts are built: no lines to explode.
int32_t DetailCalloutDimension::FamilyExplode(DimensionEntity&, DynArray&) {
    return 0;
}

// Minimal until detail callouts are built: the points, axes and texts move as a whole.
void DetailCalloutDimension::FamilyTransform(DimensionEntity& dimension, int mode,
                                             const ::Transform& transform) {
    dimension.TransformGeneric(mode, transform);
}

// Minimal until detail callouts are built: nothing measured.
double DetailCalloutDimension::FamilyMeasurement(DimensionEntity&) {
    return 0;
}

// Minimal until detail callouts are built: the level is stored as every entity stores it.
void DetailCalloutDimension::FamilySetResolutionLevel(DimensionEntity& dimension, int level) {
    dimension.DrawingEntity::SetResolutionLevel(level);
}
