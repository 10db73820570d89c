// The undo group, warnings, selection and history walks that the object tree's commands share.
#include "Dialogs/ObjectTreeSupport.h"

#include "Foundation/DynArray.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/Regeneration.h"
#include "Model/SelectionSet.h"
#include "Shell/MessageBox.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidHistory.h"
#include "UserIo/UndoList.h"

// Brackets one tree command in a single undo group and gives such commands their shared warnings,
// selection repair and link walks. A step opens its group on construction and remembers the list's
// tail as that group. The destructor, the undo and the regeneration all go through Close, which
// acts once, so the group is complete before anything tries to take it back. The remaining
// functions keep no state of their own: they work on the global drawing and selection set or on
// the entity passed in.
TreeUndoStep::TreeUndoStep(uint32_t name) {
    if (!gUndoList)
        return;
    gUndoList->InitList(StringRef(name).GetText());
    mGroup = gUndoList->undoTail;
    mOpen = true;
}

TreeUndoStep::~TreeUndoStep() {
    Close();
}

void TreeUndoStep::Close() {
    if (!mOpen)
        return;
    mOpen = false;
    // The list is asked as well, because the group may have been closed elsewhere since this step
    // opened it.
    if (gUndoList && gUndoList->IsGroupOpen())
        gUndoList->CloseList();
}

void TreeUndoStep::UndoAndDiscard() {
    Close();
    // An empty group is dropped when it closes: then there is nothing of this command to take back.
    if (gUndoList && mGroup && gUndoList->undoTail == mGroup && mGroup->number != 0)
        gUndoList->Undo(1, 2);
    // With the group forgotten, a second call finds a null mGroup and cannot undo an earlier
    // command.
    mGroup = nullptr;
}

bool TreeUndoStep::RegenerateOrUndo() {
    Close();
    if (RegenerateDrawing(1))
        return true;
    UndoAndDiscard();
    return false;
}

void ShowTreeWarning(const String& text, uint32_t caption) {
    ShowMessageBox(1, text, StringRef(caption).GetString());
}

void ShowTreeWarning(uint32_t text, uint32_t caption) {
    ShowTreeWarning(StringRef(text).GetString(), caption);
}

String TreeNamedText(uint32_t text, const char16_t* separator, DrawingEntity* entity) {
    String name;
    if (entity)
        entity->GetName(name);
    String out;
    out.Format(u"%s%s%s", StringRef(text).GetString().Text(), separator, name.Text());
    return out;
}

void RestoreSelectedFlags() {
    if (!gDrawing)
        return;
    // Flags are only set here, not cleared, so an entity selected in the meantime stays selected.
    // The records of the selection set are not touched.
    for (EntityListNode* node = gDrawing->head; node; node = node->next)
        if (node->entity->previouslySelected != 0)
            node->entity->attributes.selected = 1;
}

DrawingEntity* TreeLinkedTo(DrawingEntity* entity, int kind, int n) {
    DrawingEntity* out = nullptr;
    if (entity)
        FindLinkedTo(entity->links, kind, n, &out);
    return out;
}

DrawingEntity* TreeLinkedFrom(DrawingEntity* entity, int kind, int n) {
    DrawingEntity* out = nullptr;
    if (entity)
        FindLinkedFrom(entity->links, kind, n, &out);
    return out;
}

SolidEntity* TreeSolid(DrawingEntity* entity) {
    return entity && entity->Kind() == 4 ? dynamic_cast<SolidEntity*>(entity) : nullptr;
}

std::vector<DrawingEntity*> HistoryFrom(SolidEntity* solid, bool withSolid) {
    std::vector<DrawingEntity*> out;
    if (!solid)
        return out;
    if (withSolid)
        out.push_back(solid);
    DynArray later;
    CollectSolidChain(solid, &later);
    for (int i = 0; i < later.GetCount(); ++i)
        out.push_back(static_cast<DrawingEntity*>(later.At(i)));
    return out;
}

void SelectInPlaceOf(DrawingEntity* old, DrawingEntity* entity) {
    if (!entity || !gSelection)
        return;
    bool replaced = false;
    // The loop does not stop at the first match: if `old` holds records 1 and 4, both end up
    // naming the new entity. A null `old` skips the loop and leads to the added pick below.
    for (int32_t i = 0; old && i < gSelection->recordCount; ++i) {
        PickRecord& record = gSelection->Record(i);
        if (record.entity != old)
            continue;
        old->attributes.selected = 0;
        // The reset comes before the entity and pick kind are written, so that it cannot wipe
        // them.
        ResetPickRecord(record);
        record.entity = entity;
        record.pickKind = kPickWhole;
        replaced = true;
    }
    if (!replaced) {
        PickRecord record;
        record.entity = entity;
        record.pickKind = kPickWhole;
        gSelection->AddPick(record, 1, false);
    }
    entity->attributes.selected = 1;
    entity->Display(1);
}
