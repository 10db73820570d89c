// Linked solids.
#include "Solids/LinkedSolids.h"

#include "Solids/SolidEntity.h"

// Minimal until the solid commands are built: it will also follow the links to other solids; now it
// looks at the entity's own list only.
int16_t HasLinkedSolid(DrawingEntity* entity, int32_t id, DrawingEntity** found, int idKind, int) {
    auto* solid = dynamic_cast<SolidEntity*>(entity);
    if (!solid || (idKind != 1 && idKind != 2))
        return 0;
    DynArray& ids = idKind == 1 ? solid->faceIds : solid->edgeIds;
    int index = -1;
    if (!ids.Find(&id, &index))
        return 0;
    if (found)
        *found = solid;
    return 1;
}
