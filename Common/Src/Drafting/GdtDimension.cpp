// Feature control frame dimensions.
#include "Drafting/GdtDimension.h"

// Minimal until feature control frame dimensions are built: nothing to recompute.
int16_t GdtDimension::FamilyUpdate(DimensionEntity&, int) {
    return 1;
}

// Minimal until feature control frame dimensions are built: no geometry.
void GdtDimension::FamilyRebuild(DimensionEntity&, int) {}

// Minimal until feature control frame dimensions are built: nothing drawn besides the texts.
void GdtDimension::FamilyDraw(DimensionEntity&, int) {}

// Minimal until feature control frame dimensions are built: no lines to explode.
int32_t GdtDimension::FamilyExplode(DimensionEntity&, DynArray&) {
    return 0;
}

// Minimal until feature control frame dimensions are built: the points, axes and texts move as a whole.
void GdtDimension::FamilyTransform(DimensionEntity& dimension, int mode, const ::Transform& transform) {
    dimension.TransformGeneric(mode, transform);
}

// Minimal until feature control frame dimensions are built: nothing measured.
double GdtDimension::FamilyMeasurement(DimensionEntity&) {
    return 0;
}
