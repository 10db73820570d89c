// The surface's undo items and the snapshot of its data record.
#include "Solids/SurfaceEntity.h"

void SurfaceEntity::RecordUndo(int itemKind, intptr_t mode) {
    DrawingEntity::RecordUndo(itemKind, mode);
}

const void* SurfaceEntity::SnapshotForUndo(DrawingEntity*) {
    return nullptr;
}

int16_t SurfaceEntity::RestoreUndoSnapshot(DrawingEntity*, const void*, int32_t) {
    return 0;
}
