// Marking dependents dirty and the regeneration pass that brings them up to date in input order.
#include "Model/Regeneration.h"

#include "Dialogs/ModelExplorer.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/SelectionSet.h"
#include "Shell/EditMenu.h"
#include "Shell/MenuBar.h"
#include "Shell/MessageBox.h"
#include "Shell/Progress.h"
#include "Shell/Prompt.h"
#include "Solids/SolidServices.h"
#include "UserIo/UndoList.h"
#include "Views/AuxView.h"
#include "Views/ViewRecord.h"
#include "Views/WindowTable.h"

#include <unordered_set>

namespace {

constexpr int kRegenerateItem = 25;

void EnableRegenerateCommand(bool on) {
    if (gMainMenuBar)
        gMainMenuBar->EnableItem(kEditGroup, kRegenerateItem, on);
}

bool IsDirtySolidRemaining() {
    if (!gDrawing)
        return false;
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        const EntityAttributes& a = node->entity->attributes;
        if (a.kind == 4 && a.dirty)
            return true;
    }
    return false;
}

bool HasMakerLink(const DrawingEntity* entity) {
    for (const EntityLink* node = entity->links; node; node = node->next) {
        if (node->end == 1)
            return true;
    }
    return false;
}

// The walk of MarkDependentsDirty. Without stopAtDirty a link cycle would lead back round forever, so
// every entity is walked at most once per call.
bool MarkWalk(int mark, DrawingEntity* entity, int stopAtDirty, std::unordered_set<DrawingEntity*>& walked) {
    if (stopAtDirty && entity->attributes.dirty)
        return false;
    if (!walked.insert(entity).second)
        return false;
    bool changed = false;
    if (mark == 1) {
        changed = entity->attributes.dirty == 0;
        entity->attributes.dirty = 1;
    }
    for (EntityLink* node = entity->links; node; node = node->next) {
        if (node->end != 1 || !IsRegenerable(node->other))
            continue;
        // An erased dependent is not marked, but reaching it still counts as a change.
        if (!node->other->IsErased())
            MarkWalk(1, node->other, stopAtDirty, walked);
        changed = true;
    }
    return changed;
}

// The n-th end-2 node (from 1), counting nodes without an other too.
const EntityLink* NthMakerNode(const EntityLink* chain, int n) {
    for (const EntityLink* node = chain; node; node = node->next) {
        if (node->end == 2 && --n == 0)
            return node;
    }
    return nullptr;
}

// Regenerates the inputs of a planar surface's makers (subtype 36) that feed it through kind 115.
void RegenerateChainedProfileInputs(DrawingEntity* maker) {
    DrawingEntity* source = nullptr;
    for (int k = 1; FindLinkedFrom(maker->links, kLinkAnyKind, k, &source); ++k) {
        DrawingEntity* target = nullptr;
        if (FindLinkedTo(source->links, 115, 1, &target) && target->attributes.dirty && !target->Regenerate())
            return;
    }
}

int16_t RegenerateDirtyEntity(DrawingEntity* entity, int32_t total, int32_t index, bool* viewNeedsRedraw) {
    if (entity->IsErased() || !entity->attributes.dirty)
        return 1;
    if (!RegenerateInputs(entity))
        return 1;
    int16_t family = entity->GetFamily();
    if (family != 8 && family != 1 && family != 3 && family != 5 && family != 6) {
        String text;
        entity->GetName(text);
        text.Append(StringRef(931).GetString());
        ShowProgress(text, total, index);
    }
    bool pickable = entity->IsPickable(false);
    bool inEditedAuxView = pickable && IsInActiveAuxView(entity);
    if (inEditedAuxView)
        entity->Display(5);
    else if (pickable)
        *viewNeedsRedraw = true;
    int16_t result = entity->Regenerate();
    if (inEditedAuxView)
        entity->Display(5);
    return result;
}

} // namespace

int16_t MarkDependentsDirty(int mark, DrawingEntity* entity, int stopAtDirty) {
    if (!gAppState || !gAppState->associative || !entity || entity->IsErased())
        return 0;
    if (stopAtDirty && entity->attributes.dirty)
        return 1;
    std::unordered_set<DrawingEntity*> walked;
    bool changed = MarkWalk(mark, entity, stopAtDirty, walked);
    if (changed && gAppState->regenerationState != 2) {
        EnableRegenerateCommand(true);
        if (gAppState->regenerationState == 1)
            gAppState->regenerationState = 2;
    }
    return 1;
}

bool IsRegenerable(const DrawingEntity* entity) {
    if (!entity)
        return false;
    const EntityAttributes& a = entity->attributes;
    if (a.kind == 34 || a.kind == 35)
        return false;
    if (a.kind == 4 && a.subtype == 237)
        return false;
    if (a.kind == 4 && a.subtype == 53 && !HasMakerLink(entity))
        return false;
    return true;
}

bool NeedsRegeneration(const DrawingEntity* entity, const DrawingEntity* dependent) {
    if (!entity)
        return false;
    const EntityAttributes& a = entity->attributes;
    if (a.dirty)
        return true;
    switch (a.kind) {
    case 16: {
        if (a.subtype != 1)
            return false;
        DrawingEntity* body = nullptr;
        if (!FindLinkedFrom(entity->links, kLinkBodyCurve, 1, &body))
            return false;
        int kind = body->attributes.kind;
        return (kind == 4 || kind == 15) && !SolidHasBody(body);
    }
    case 15:
        return !(a.subtype >= 50 && a.subtype <= 54) && !SolidHasBody(entity);
    case 4:
        if (a.subtype == 205)
            return dependent && dependent->attributes.kind == 4 && dependent->attributes.subtype == 204 &&
                   !SolidHasBody(dependent);
        return !SolidHasBody(entity);
    default:
        return false;
    }
}

int16_t RegenerateInputs(DrawingEntity* entity) {
    if (!entity || entity->IsErased())
        return 1;
    entity->attributes.SetStateBits(kStateRegenVisit);
    int16_t result = 1;
    // By position, read afresh each time: regenerating a maker may change this chain.
    for (int n = 1;; ++n) {
        const EntityLink* node = NthMakerNode(entity->links, n);
        if (!node)
            break;
        DrawingEntity* maker = node->other;
        if (!maker || maker->IsErased() || maker->attributes.TestStateBits(kStateRegenVisit, false))
            continue;
        if (maker->attributes.kind == 15 && maker->attributes.subtype == 36)
            RegenerateChainedProfileInputs(maker);
        if (NeedsRegeneration(maker, entity)) {
            // The maker's own inputs come first, so a chain regenerates from its start whatever the list
            // order; the visit bit stops a cycle.
            if (!RegenerateInputs(maker) || !maker->Regenerate()) {
                result = 0;
                break;
            }
        }
    }
    entity->attributes.ClearStateBits(kStateRegenVisit);
    return result;
}

int32_t CountDirtyEntities(int all) {
    int32_t count = 0;
    if (!gDrawing)
        return 0;
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        const DrawingEntity* e = node->entity;
        if (!e->IsErased() && e->attributes.dirty) {
            ++count;
            if (!all)
                break;
        }
    }
    return count;
}

int16_t RegenerateDrawing(int reportFailure) {
    if (!gAppState || !gDrawing)
        return 1;
    uint8_t savedEscape = gAppState->escapeAllowed;
    gAppState->escapeAllowed = 0;
    int32_t total = CountDirtyEntities(1);
    RefreshWindow(gAppState->currentWindow, 0);
    gAppState->regenerationState = 1;
    bool viewNeedsRedraw = false;
    int16_t result = 1;

    if (total > 0) {
        // Solid histories first.
        bool failed = false;
        bool regenerated = false;
        for (EntityListNode* node = gDrawing->head; node && !failed; node = node->next) {
            DrawingEntity* e = node->entity;
            e->attributes.linkCount = 0;
            if (e->attributes.kind != 4 || !e->attributes.dirty || e->attributes.subtype == 237)
                continue;
            if (e->IsErased()) {
                e->attributes.dirty = 0;
                continue;
            }
            viewNeedsRedraw = true;
            if (!RegenerateSolidHistory(e, 0))
                failed = true;
            else
                regenerated = true;
        }
        if (failed || regenerated) {
            for (EntityListNode* node = gDrawing->head; node; node = node->next) {
                EntityAttributes& a = node->entity->attributes;
                if (a.kind == 4 && a.dirty && a.linkCount != 0)
                    a.dirty = 0;
            }
        }
        if (failed) {
            result = 0;
        } else {
            int32_t index = 0;
            for (EntityListNode* node = gDrawing->head; node; node = node->next) {
                // The next node is read after the step: regeneration never removes nodes.
                if (!RegenerateDirtyEntity(node->entity, total, ++index, &viewNeedsRedraw) && reportFailure)
                    result = 0;
            }
        }
    }

    if (viewNeedsRedraw && gCurrentView)
        gCurrentView->ViewCommand(1);
    EnableRegenerateCommand(false);
    gAppState->regenerationState = 0;
    EndProgress(1);
    UpdateObjectTree(1);
    if (result) {
        bool anyDirty = false;
        for (EntityListNode* node = gDrawing->head; node; node = node->next) {
            anyDirty = anyDirty || node->entity->attributes.dirty;
            node->entity->attributes.dirty = 0;
        }
        if (anyDirty)
            EnableRegenerateCommand(false);
    } else if (IsDirtySolidRemaining()) {
        EnableRegenerateCommand(true);
    }
    gAppState->escapeAllowed = savedEscape;
    return result;
}

void RelinkResultSolids() {
    if (!gDrawing)
        return;
    if (CountSelectedEntities(1) == 0) {
        ShowPrompt(1, 0, StringRef(696).GetString());
        return;
    }
    String question = StringRef(928).GetString();
    question.Append(u"\n");
    question.Append(StringRef(929).GetString());
    if (ShowMessageBox(2, question, StringRef(930).GetString()) != 1)
        return;
    BatchSelectionUpdate(1);
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        DrawingEntity* entity = node->entity;
        if (!entity->IsPickable(false) || !entity->attributes.selected)
            continue;
        DrawingEntity* result = GetResultSolid(entity, true);
        if (result) {
            RemoveLinkNode(result, FindLinkNode(entity, result, kLinkResultSolid));
            RemoveLinkNode(entity, FindLinkNode(result, entity, kLinkResultSolid));
        }
        entity->DetachLinks(false, true);
        if (result)
            CreateLink(entity, result, kLinkResultSolid, 0, 1);
    }
    BatchSelectionUpdate(2);
    if (gUndoList)
        gUndoList->ClearAll();
}
