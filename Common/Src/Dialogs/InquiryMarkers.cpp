// Points and lines added by the properties dialogs.
#include "Dialogs/InquiryMarkers.h"

#include "Model/DrawingEntity.h"
#include "Model/EntityList.h"
#include "UserIo/UndoList.h"

void AddInquiryMarker(DrawingEntity* entity, bool& opened, const char16_t* undoName) {
    if (!entity)
        return;
    if (!gDrawing) {
        delete entity;
        return;
    }
    if (!opened) {
        BeginUndo(undoName);
        opened = true;
    }
    entity->Display(1);
    gDrawing->AddEntity(entity);
    entity->RecordUndo(4, 0);
}
