// Balloons, datum feature and datum target symbols and leader notes.
#include "Drafting/BalloonDimension.h"

// Minimal until balloons are built: nothing to recompute.
int16_t BalloonDimension::FamilyUpdate(DimensionEntity&, int) {
    return 1;
}

// Minimal until balloons are built: no geometry.
void BalloonDimension::FamilyRebuild(DimensionEntity&, int) {}

// Minimal until balloons are built: nothing drawn besides the texts.
void BalloonDimension::FamilyDraw(DimensionEntity&, int) {}

// Minimal until balloons are built: no lines to explode.
int32_t BalloonDimension::FamilyExplode(DimensionEntity&, DynArray&) {
    return 0;
}

// Minimal until balloons are built: the points, axes and texts move as a whole.
void BalloonDimension::FamilyTransform(DimensionEntity& dimension, int mode, const ::Transform& transform) {
    dimension.TransformGeneric(mode, transform);
}

// Minimal until balloons are built: nothing measured.
double BalloonDimension::FamilyMeasurement(DimensionEntity&) {
    return 0;
}

// Minimal until balloons are built: the leader stays where it is.
int16_t BalloonDimension::FamilyUpdateFromLink(DimensionEntity&) {
    return 1;
}
