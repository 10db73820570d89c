// Composite link edits: replacing derived entities, reordering feature ownership chains, and selecting
// an entity with its inputs.
#include "Model/EntityLink.h"

#include "Curves/CurveServices.h"
#include "Foundation/DynArray.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityList.h"
#include "Model/Regeneration.h"
#include "Model/SelectionSet.h"
#include "UserIo/UndoList.h"

#include <algorithm>
#include <vector>

namespace {

// Swaps, relinks and selects entities by editing the link nodes between them, mostly redirecting
// existing nodes so that they keep their position in a chain. The two replacements pair old
// derived entities with new ones, by position or by matching curve, hand the links over and mark
// the old ones erased. The two chain edits record the links for undo, look up the nodes they need,
// and only then redirect them, because a redirected node can no longer be found by its former
// target. The drawing, undo list, selection and application state may be null; steps that need
// them are then skipped.
void InvalidateIfPickable(DrawingEntity* entity) {
    if (entity && entity->IsPickable(false))
        entity->Display(5);
}

void RecordLinks(DrawingEntity* entity) {
    if (gUndoList && entity)
        gUndoList->RecordLinks(entity);
}

void AddToDrawing(DrawingEntity* entity) {
    // The lookup keeps an entity already in the drawing from getting a second node. For a new
    // entity it walks the whole list.
    if (gDrawing && !gDrawing->FindNode(entity))
        gDrawing->AddEntity(entity);
}

// A copy of a node, appended to the entity's chain and pointed at `other`.
void AppendCopy(DrawingEntity* entity, const EntityLink* source, DrawingEntity* other, uint8_t kind) {
    EntityLink* copy = new EntityLink;
    CopyLinkNode(source, copy);
    SetLinkNodeOther(other, copy);
    // The kind is passed separately because the source node may already have been rewritten when
    // it is copied.
    copy->kind = kind;
    // Walks the link slots rather than the nodes, starting with the entity's own, so an empty
    // chain needs no special case.
    EntityLink** tail = &entity->links;
    while (*tail)
        tail = &(*tail)->next;
    *tail = copy;
}

void SelectInputsOf(DrawingEntity* entity, std::vector<DrawingEntity*>& walked) {
    // Stops the recursion on cyclic links, and keeps an input shared by two entities from being
    // walked twice.
    if (std::find(walked.begin(), walked.end(), entity) != walked.end())
        return;
    walked.push_back(entity);
    if (gSelection)
        gSelection->SelectEntity(entity, false, 1, false);
    for (EntityLink* node = entity->links; node; node = node->next) {
        if (node->end == 2 && node->other)
            SelectInputsOf(node->other, walked);
    }
}

} // namespace

// Pairs by index: with 3 old and 2 new entities, old 0 and 1 are replaced and old 2 is purged;
// with 2 old and 4 new, new 2 and 3 are linked to the owner and styled after old 1. A null new
// entry leaves the old entity at its index as it is.
void ReplaceDerivedEntities(DrawingEntity* owner, const DynArray* newEntities, int kind) {
    if (!owner || !newEntities)
        return;
    std::vector<DrawingEntity*> old;
    DrawingEntity* target = nullptr;
    // The old targets are gathered before anything is relinked, since the loop below changes the
    // links this search reads.
    for (int n = 1; FindLinkedTo(owner->links, kind, n, &target); ++n)
        old.push_back(target);
    DrawingEntity* lastOld = nullptr;
    int count = newEntities->GetCount();
    for (int i = 0; i < count; ++i) {
        DrawingEntity* made = EntityAt(newEntities, i);
        if (!made)
            continue;
        AddToDrawing(made);
        if (i < static_cast<int>(old.size())) {
            DrawingEntity* previous = old[i];
            lastOld = previous;
            ReplaceLinkTarget(previous, made);
            // Must come before the old entity is marked erased further down, or the replacement
            // would inherit that mark.
            made->attributes.erased = previous->attributes.erased;
            made->attributes.ownerState = previous->attributes.ownerState;
            CopyEntityProperties(previous, made);
            if (previous->IsPickable(false)) {
                previous->Display(5);
                made->Display(5);
            }
            previous->attributes.erased = kErasedUndoable;
        } else {
            CreateLink(owner, made, kind, 0, kLinkDependent);
            if (lastOld)
                CopyEntityProperties(lastOld, made);
            made->attributes.displayed = 1;
            InvalidateIfPickable(made);
        }
    }
    // Clamping to 0 makes a negative count treat every old entity as surplus; converted directly,
    // it would become a huge index and skip them all.
    for (size_t i = static_cast<size_t>(std::max(count, 0)); i < old.size(); ++i) {
        DrawingEntity* surplus = old[i];
        InvalidateIfPickable(surplus);
        surplus->attributes.erased = kErasedPurge;
        DeleteDependents(surplus, false, true);
        DetachAllLinks(surplus, false, false);
    }
}

void ReplaceDerivedEntitiesByMatch(const DynArray* oldEntities, const DynArray* newEntities,
                                   DrawingEntity* owner, int copyMode, int kind) {
    if (!oldEntities || !newEntities)
        return;
    // Marking leaves the regenerate command alone while the entities change hands.
    if (gAppState)
        gAppState->regenerationState = 2;
    // The link count serves as a "matched" flag here: 0 until an old entity claims the curve, then
    // 1. The last loop links only those still at 0.
    for (int i = 0; i < newEntities->GetCount(); ++i) {
        if (DrawingEntity* made = EntityAt(newEntities, i))
            made->attributes.linkCount = 0;
    }
    uint16_t lastLayer = 0;
    for (int i = 0; i < oldEntities->GetCount(); ++i) {
        DrawingEntity* previous = EntityAt(oldEntities, i);
        if (!previous)
            continue;
        // Ends up as the layer of the last non-null old entity, matched or not. With old layers 3
        // and 5, unmatched new entities go to layer 5; 0 leaves their layer alone.
        lastLayer = previous->attributes.layer;
        DrawingEntity* match = FindMatchingCurve(previous, newEntities);
        if (match) {
            ReplaceLinkTarget(previous, match);
            // Mode 1 copies the entity properties, mode 2 the layer alone, and other values copy
            // neither.
            if (copyMode == 1)
                CopyEntityProperties(previous, match);
            else if (copyMode == 2)
                match->attributes.layer = previous->attributes.layer;
            InvalidateIfPickable(previous);
            InvalidateIfPickable(match);
            previous->attributes.erased = kErasedPurge;
            match->attributes.linkCount = 1;
            AddToDrawing(match);
        } else {
            MarkDependentsDirty(0, previous, 0);
            previous->attributes.erased = kErasedUndoable;
        }
    }
    for (int i = 0; i < newEntities->GetCount(); ++i) {
        DrawingEntity* made = EntityAt(newEntities, i);
        if (!made || made->attributes.linkCount != 0)
            continue;
        CreateLink(owner, made, kind, 0, kLinkDependent);
        AddToDrawing(made);
        if (lastLayer != 0)
            made->attributes.layer = lastLayer;
    }
    if (gAppState)
        gAppState->regenerationState = 0;
}

// Takes the entity out from between its owner and its part: A, B, C becomes A, C when B is
// removed. Returns 2 when it has no part, 1 when it has one, and 0 for a null entity or when one
// of the four link nodes is missing.
int16_t RemoveFromOwnerChain(DrawingEntity* entity) {
    if (!entity)
        return 0;
    DrawingEntity* owner = nullptr;
    DrawingEntity* part = nullptr;
    FindOwner(entity, 1, &owner);
    FindOwnedPart(entity, 1, &part, true);
    RecordLinks(owner);
    RecordLinks(entity);
    RecordLinks(part);
    if (!entity->IsErased())
        entity->RecordUndo(6, 1);
    if (!part) {
        if (owner) {
            RemoveLinkNode(owner, FindLinkNodeTo(owner, entity));
            DetachAllLinks(entity, true, false);
            if (owner->attributes.ownerState != 0)
                owner->RecordUndo(6, 5);
        }
        return 2;
    }
    if (!owner)
        return 1;
    EntityLink* ownerToEntity = FindLinkNodeTo(owner, entity);
    EntityLink* entityToPart = FindLinkNodeTo(entity, part);
    EntityLink* partToEntity = FindLinkNodeTo(part, entity);
    EntityLink* entityToOwner = FindLinkNodeTo(entity, owner);
    // All four nodes are checked before the first is rewritten, so a chain with a missing node is
    // left as it was.
    if (!ownerToEntity || !entityToPart || !partToEntity || !entityToOwner)
        return 0;
    // The owner now owns the part in the entity's place, keeping its place in the owner's chain.
    RewriteLinkNode(part, ownerToEntity, entityToPart, nullptr);
    SetLinkNodeOther(owner, partToEntity);
    // The entity's nodes go only now because the rewrite above still reads the one to the part.
    RemoveLinkNode(entity, entityToOwner);
    RemoveLinkNode(entity, entityToPart);
    DetachAllLinks(entity, true, false);
    part->attributes.dirty = 1;
    return 1;
}

// Puts the entity directly behind `after`. In the chain A, B, C, D, moving B after C redirects A
// to C, C to B and B to D, then the three back links likewise, giving A, C, B, D. Null or
// identical arguments return 0 before anything is touched.
int16_t MoveInOwnerChain(DrawingEntity* entity, DrawingEntity* after) {
    if (!entity || !after || entity == after)
        return 0;
    DrawingEntity* owner = nullptr;
    DrawingEntity* part = nullptr;
    DrawingEntity* afterPart = nullptr;
    FindOwner(entity, 1, &owner);
    FindOwnedPart(entity, 1, &part, false);
    FindOwnedPart(after, 1, &afterPart, false);
    for (DrawingEntity* e : {owner, part, afterPart}) {
        if (e)
            MarkDependentsDirty(1, e, 1);
    }
    for (DrawingEntity* e : {entity, part, owner, after, afterPart})
        RecordLinks(e);

    // All nodes are looked up before the first rewrite, as these searches go by the old targets.
    EntityLink* afterToPart = afterPart ? FindLinkNodeTo(after, afterPart) : nullptr;
    EntityLink* ownerToEntity = owner ? FindLinkNodeTo(owner, entity) : nullptr;
    EntityLink* entityToOwner = owner ? FindLinkNodeTo(entity, owner) : nullptr;
    EntityLink* entityToPart = part ? FindLinkNodeTo(entity, part) : nullptr;
    EntityLink* partAfterToAfter = afterPart ? FindLinkNodeTo(afterPart, after) : nullptr;
    EntityLink* partToEntity = part ? FindLinkNodeTo(part, entity) : nullptr;
    // Saved now because the rewrites below reuse these two nodes, while the appended copies need
    // the original kinds.
    uint8_t afterToPartKind = afterToPart ? afterToPart->kind : 0;
    uint8_t ownerToEntityKind = ownerToEntity ? ownerToEntity->kind : 0;

    // Each step rewrites a node in place, so every chain keeps its order.
    if (afterToPart && ownerToEntity)
        RewriteLinkNode(entity, afterToPart, ownerToEntity, entityToOwner);
    if (entityToPart && afterToPart)
        RewriteLinkNode(afterPart, entityToPart, afterToPart, partAfterToAfter);
    if (ownerToEntity && entityToPart)
        RewriteLinkNode(part, ownerToEntity, entityToPart, partToEntity);
    if (entityToOwner)
        SetLinkNodeOther(after, entityToOwner);
    if (partAfterToAfter)
        SetLinkNodeOther(entity, partAfterToAfter);
    if (partToEntity)
        SetLinkNodeOther(owner, partToEntity);
    // An entity at the end of its chain has no node to redirect to `afterPart`, so it gets a copy
    // of one. The owner's node to it has no successor to point at and is removed.
    if (!part) {
        if (!afterPart)
            return 0;
        if (afterToPart)
            AppendCopy(entity, afterToPart, afterPart, afterToPartKind);
        if (ownerToEntity)
            RemoveLinkNode(owner, ownerToEntity);
    }
    // The mirror case, where `after` ends its chain: moving B after C in A, B, C appends a node
    // from C to B and removes the one from B to C, giving A, C, B.
    if (!afterPart) {
        if (ownerToEntity)
            AppendCopy(after, ownerToEntity, entity, ownerToEntityKind);
        if (entityToPart)
            RemoveLinkNode(entity, entityToPart);
    }
    return 1;
}

void SelectWithInputs(DrawingEntity* entity) {
    if (!entity)
        return;
    std::vector<DrawingEntity*> walked;
    SelectInputsOf(entity, walked);
}
