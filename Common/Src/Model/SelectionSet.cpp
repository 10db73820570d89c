// The selection set.
#include "Model/SelectionSet.h"

#include "Model/DrawingEntity.h"
#include "Model/EntityList.h"

SelectionSet* gSelection = nullptr;

// Minimal until the selection set is built: it will add a pick record for the entity.
void SelectionSet::SelectEntity(DrawingEntity*, bool, int, bool) {}

// Minimal until the selection set is built: it will remove the entity's pick record.
void SelectionSet::DeselectEntity(DrawingEntity*, bool, int, bool) {}

// Minimal until the selection set is built: it will count through the selection set's own records.
int32_t CountSelectedEntities(int all) {
    int32_t count = 0;
    if (!gDrawing)
        return 0;
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        if (node->entity->attributes.selected || node->entity->vertexMarkCount > 0) {
            ++count;
            if (!all)
                break;
        }
    }
    return count;
}

// Minimal until the selection set is built: it will defer and then refresh the selection displays.
void BatchSelectionUpdate(int) {}
