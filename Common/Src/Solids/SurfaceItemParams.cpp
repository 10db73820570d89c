// The per-item parameter records of a surface entity: a patch's boundary items name the edges of the
// neighbouring surfaces through them.
#include "Solids/SurfaceEntity.h"

SolidParamTable* SurfaceEntity::FindItemParams(SurfaceEntity* surface, int32_t index) {
    return surface ? surface->FindParameterRecord(index) : nullptr;
}
