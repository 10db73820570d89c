// The group entity.
#include "Model/GroupEntity.h"

// Minimal until the group entity is built: it will chain the group's curve and point members into out;
// meanwhile out stays as it is.
void ChainGroupCurves(DrawingEntity*, DynArray*) {}

// Minimal until placed-group handles are built: it will mark the members of selected groups; meanwhile
// groups are selected as wholes only.
void PropagateGroupSelection(int, int) {}

// Minimal until placed-group handles are built: it will mark the frame point nearest to the point.
void PickNearestFramePoint(DrawingEntity*, const Vec3&) {}

// Minimal until placed-group handles are built: it will show the group's placement fields.
void EditInstanceOnPromptBar(DrawingEntity*) {}
