// The group entity.
#include "Model/GroupEntity.h"

// Minimal until the group entity is built: it will chain the group's curve and point members into out;
// meanwhile out stays as it is.
void ChainGroupCurves(DrawingEntity*, DynArray*) {}
