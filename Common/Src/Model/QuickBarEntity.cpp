// The entity whose values the prompt bar shows: its editor while it is selected, or the coordinates of
// its one marked vertex, which the user may type anew to move it.
#include "Model/SelectTool.h"

#include "Dialogs/GeneralPrefs.h"
#include "Dialogs/PreferencesManager.h"
#include "Foundation/StringTable.h"
#include "Foundation/Transform.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/GroupEntity.h"
#include "Model/Regeneration.h"
#include "Model/SelectionSet.h"
#include "Shell/QuickBar.h"
#include "Shell/ToolTable.h"
#include "UserIo/UndoList.h"

DrawingEntity* gQuickBarEntity = nullptr;
Vec3 gGripPoint;

namespace {

// The key under which gQuickBarEntity was last shown.
bool gKeyKept = false;
uint8_t gKeySelected = 0;
int32_t gKeyVertex = -1;

int32_t FirstMarkedVertex(const DrawingEntity* entity) {
    return entity->vertexMarkCount > 0 && entity->vertexMarks ? entity->vertexMarks[0].vertex : -1;
}

// Forgets the entity: the grip callback goes when the select tool is the pending command.
void ForgetQuickBarEntity() {
    gQuickBarEntity = nullptr;
    gKeyKept = false;
    if (gAppState && gAppState->pendingGroup == kToolBarGroup && gAppState->pendingItem == kSelectToolItem)
        SetPromptCallback(nullptr);
    SetPromptObjectName(nullptr);
}

} // namespace

void SetQuickBarEntity(DrawingEntity* entity) {
    if (!entity && !gQuickBarEntity && !gKeyKept)
        return;
    if (entity && gKeyKept && entity == gQuickBarEntity && gKeySelected == entity->attributes.selected &&
        gKeyVertex == FirstMarkedVertex(entity))
        return;
    gQuickBarEntity = entity;
    gKeyKept = entity != nullptr;
    if (entity) {
        gKeySelected = entity->attributes.selected;
        gKeyVertex = FirstMarkedVertex(entity);
    }
    RefreshQuickBarEntity();
}

void SetQuickBarEntityFromSelection(DynArray* list) {
    DrawingEntity* entity = nullptr;
    if (list) {
        if (list->GetCount() == 1)
            entity = static_cast<DrawingEntity*>(list->At(0));
    } else if (gSelection && gSelection->recordCount == 1) {
        entity = gSelection->Record(0).entity;
    }
    SetQuickBarEntity(entity);
}

void RefreshQuickBarEntity() {
    if (!gQuickBar)
        return;
    DrawingEntity* entity = gQuickBarEntity;
    // An entity that undo or a delete took away is no longer shown, nor selected again through the bar.
    if (!entity || entity->IsErased()) {
        ForgetQuickBarEntity();
        return;
    }
    if (entity->attributes.selected) {
        static const int kEditable[] = {4, 5, 7, 8, 9, 10, 11, 13, 15, 22, 33};
        bool editable = false;
        for (int kind : kEditable)
            editable = editable || entity->attributes.kind == kind;
        if (editable && IsGroupEntity(entity) && static_cast<GroupEntity*>(entity)->IsPlaced()) {
            EditInstanceOnPromptBar(entity);
        } else if (editable) {
            EditEntityOnPromptBar(entity);
        } else if (entity->attributes.kind != 41) {
            ForgetQuickBarEntity();
            return;
        }
    } else if (entity->vertexMarkCount == 1 && entity->pointCount > 0) {
        ShowGripCoordinates(entity);
        SetPromptCallback(OnGripPromptInput);
    } else {
        ForgetQuickBarEntity();
        return;
    }
    SetPromptObjectName(entity->GetLabelText().Text());
}

void ShowGripCoordinates(DrawingEntity* entity) {
    const int32_t vertex = FirstMarkedVertex(entity);
    if (vertex < 0 || vertex >= entity->pointCount)
        return;
    gGripPoint = entity->points[vertex];
    const String labels[3] = {StringRef(StringNo(134)).GetString(), StringRef(StringNo(135)).GetString(),
                              StringRef(StringNo(136)).GetString()};
    const double values[3] = {gGripPoint.x, gGripPoint.y, gGripPoint.z};
    const uint8_t types[3] = {5, 6, 7};
    DefinePromptField(3, labels, values, types, -1);
}

void OnGripPromptInput(const String* texts, const uint8_t*, uint8_t, int16_t mode) {
    DrawingEntity* entity = gQuickBarEntity;
    if (mode != 0 || !entity)
        return;
    const Vec3 typed{texts[0].ToDouble(), texts[1].ToDouble(), texts[2].ToDouble()};
    const Vec3 delta = typed - gGripPoint;
    Transform step;
    step.Translate(step, delta.x, delta.y, delta.z);
    step.SetKind(kTransformTranslation);
    entity->Display(4);
    BeginUndo(StringRef(StringNo(5826)).GetString().Text());
    if (IsUndoOpen()) {
        entity->RecordUndo(7, 0);
        entity->Transform(1, step, nullptr);
    }
    EndUndo();
    // A typed position whose regeneration fails is taken back, as a failed drag is.
    const bool autoRegen =
        gPrefsManager && gPrefsManager->generalGroup && gPrefsManager->generalGroup->AutoRegen != 0;
    if (autoRegen && !RegenerateDrawing(1) && gUndoList)
        gUndoList->Undo(1, 2);
    entity->Display(1);
    ShowGripCoordinates(entity);
}
