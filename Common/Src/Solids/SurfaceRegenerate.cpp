// The surface's regeneration: its body rebuilt from its inputs by the construction its subtype names.
#include "Solids/SurfaceEntity.h"

int16_t SurfaceEntity::Regenerate() {
    return DrawingEntity::Regenerate();
}
