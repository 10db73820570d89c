// The per-item parameter records of a surface entity: a patch's boundary items name the edges of the
// neighbouring surfaces through them.
#include "Solids/SurfaceEntity.h"

SolidParamTable* SurfaceEntity::FindItemParams(SurfaceEntity* surface, int32_t index) {
    if (!surface)
        return nullptr;
    for (int i = 0; i < surface->itemParams.GetCount(); ++i) {
        auto* record = static_cast<SolidParamTable*>(surface->itemParams.At(i));
        if (record && record->key == index)
            return record;
    }
    return nullptr;
}
