// Linear dimensions (horizontal, vertical, aligned and smart).
#include "Drafting/LinearDimension.h"

// Minimal until linear dimensions are built: nothing to recompute.
int16_t LinearDimension::FamilyUpdate(DimensionEntity&, int) {
    return 1;
}

// Minimal until linear dimensions are built: no geometry.
void LinearDimension::FamilyRebuild(DimensionEntity&, int) {}

// Minimal until linear dimensions are built: nothing drawn besides the texts.
void LinearDimension::FamilyDraw(DimensionEntity&, int) {}

// Minimal until linear dimensions are built: no lines to explode.
int32_t LinearDimension::FamilyExplode(DimensionEntity&, DynArray&) {
    return 0;
}

// Minimal until linear dimensions are built: the points, axes and texts move as a whole.
void LinearDimension::FamilyTransform(DimensionEntity& dimension, int mode, const ::Transform& transform) {
    dimension.TransformGeneric(mode, transform);
}

// Minimal until linear dimensions are built: nothing measured.
double LinearDimension::FamilyMeasurement(DimensionEntity&) {
    return 0;
}

// Minimal until linear dimensions are built: no line points of their own.
void LinearDimension::FamilyExtents(DimensionEntity&, int, Vec3&, Vec3&) {}

// Minimal until linear dimensions are built: no offset direction, so the placement point stays.
bool LinearDimension::FamilyOffsetDirection(DimensionEntity&, Vec3&) {
    return false;
}
