// Replaying undo items: what each item type does when its group is undone and when it is redone.
#include "UserIo/UndoList.h"

#include "Drafting/DimensionSettings.h"
#include "Foundation/Memory.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/DrawingExtents.h"
#include "Model/EntityAttributes.h"
#include "Model/EntityLink.h"
#include "Model/Regeneration.h"
#include "Model/SelectionSet.h"
#include "Shell/MenuBar.h"
#include "Solids/AssemblyConstraint.h"
#include "Solids/SolidServices.h"
#include "Views/AuxView.h"
#include "Views/NamedViews.h"
#include "Views/RenderOptions.h"
#include "Views/ViewRecord.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// Largest difference allowed on each axis separately, so two points may lie slightly further apart
// than this and still count as equal.
constexpr double kPointTolerance = 1e-6;

void InvalidateIfPickable(DrawingEntity* entity) {
    if (entity->IsPickable(false))
        entity->Display(5);
}

// Only the presence of a group link matters here; the group that the search finds is dropped.
bool IsGroupMember(const DrawingEntity* entity) {
    DrawingEntity* group = nullptr;
    return FindLinkedTo(entity->links, kLinkGroupMember, 1, &group) != 0;
}

// Only the shaded display modes show a body's shading.
void RefreshShadedBodyOf(DrawingEntity* entity) {
    // Without render options the mode counts as 1, which lies outside 3 to 6, so nothing is
    // refreshed.
    int mode = gRenderOptions ? gRenderOptions->StaticMode : 1;
    int kind = entity->attributes.kind;
    if (mode >= 3 && mode <= 6 && (kind == 4 || kind == 15))
        RefreshShadedBody(entity);
}

// Marks the dependents dirty even while the entity itself is erased, which the walk would otherwise refuse.
void MarkDirtyAsPresent(DrawingEntity* entity) {
    // The real value is kept and put back, because the entity may be erased in more than one way
    // and the walk must not change which.
    uint8_t erased = entity->attributes.erased;
    entity->attributes.erased = kErasedNone;
    MarkDependentsDirty(1, entity, 1);
    entity->attributes.erased = erased;
}

// Both arrays must hold at least count points. A count of zero answers true without reading either
// array.
bool PointsEqual(const Vec3* a, const Vec3* b, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        if (std::fabs(a[i].x - b[i].x) > kPointTolerance || std::fabs(a[i].y - b[i].y) > kPointTolerance ||
            std::fabs(a[i].z - b[i].z) > kPointTolerance)
            return false;
    }
    return true;
}

// Type 2, both ways: the saved points and the entity's swap places.
void RestorePoints(UndoItem* item, int options) {
    DrawingEntity* e = item->entity;
    // Bit 0 of the options leaves linked entities alone: their points stay as they are and the
    // item keeps its saved array.
    if ((options & 1) && e->links)
        return;
    if (item->count == 0 && e->pointCount == 0)
        return;
    // Points that already agree within the tolerance end the replay here, before any redraw, dirty
    // marking or exchange of arrays.
    if (item->count == e->pointCount && item->savedPoints && e->points &&
        PointsEqual(item->savedPoints, e->points, item->count))
        return;
    // A group member is redrawn even when it cannot be picked itself. The answer is taken once,
    // before the geometry changes.
    bool member = IsGroupMember(e);
    if (e->IsPickable(false) || member)
        e->Display(5);
    // For kind 3, item->value is the number of saved mesh elements. The swap needs an entity array
    // at least that long: with 9 saved and 12 present, the first 9 change places and the last 3
    // stay.
    if (e->attributes.kind == 3 && item->savedMeshVertices) {
        if (e->floatPointCount >= item->value && e->floatPoints) {
            // Swapped, like the points, so that redo gives the vertices back.
            for (int32_t i = 0; i < item->value; ++i)
                std::swap(e->floatPoints[i], item->savedMeshVertices[i]);
        }
        MarkDependentsDirty(1, e, 1);
    }
    if (item->savedPoints) {
        // The present points are copied before SetPoints replaces them. With 4 saved and 6
        // present, the entity ends with 4 and the item with 6, ready for the opposite replay. If
        // the entity has no points or the allocation fails, the item ends with a null array and a
        // count of 0.
        Vec3* current = nullptr;
        int32_t currentCount = 0;
        if (e->points && e->pointCount > 0) {
            current = static_cast<Vec3*>(AllocBlock(sizeof(Vec3) * static_cast<size_t>(e->pointCount)));
            if (current) {
                std::memcpy(current, e->points, sizeof(Vec3) * static_cast<size_t>(e->pointCount));
                currentCount = e->pointCount;
            }
        }
        e->SetPoints(item->savedPoints, item->count);
        // The item owns its saved array, so the old one is freed once SetPoints has read it and
        // before the pointer is overwritten.
        FreeBlock(item->savedPoints);
        item->savedPoints = current;
        item->count = currentCount;
        // These two kinds keep data derived from their points, so they are updated after the new
        // points are in place and before dependents are marked dirty.
        if (e->attributes.kind == 15)
            UpdateSurfaceFromPoints(e);
        else if (e->attributes.kind == 33)
            UpdateDimensionFromPoints(e);
        MarkDirtyAsPresent(e);
    }
    InvalidateIfPickable(e);
}

// Type 3, both ways.
void RestoreAttributes(UndoItem* item) {
    // The attribute block and the name change places with the saved ones, so a second replay of
    // the same item reverses the first.
    DrawingEntity* e = item->entity;
    if (!item->savedAttributes)
        return;
    InvalidateIfPickable(e);
    // This copy serves twice: it becomes the saved block for the opposite replay, and the tests
    // below compare against it to see what really changed.
    EntityAttributes current = e->attributes;
    e->attributes = *item->savedAttributes;
    *item->savedAttributes = current;
    std::swap(e->name, item->savedName);
    const EntityAttributes& now = e->attributes;
    // The field already holds the restored level, but the setter must still run when the level
    // differs, since assigning the block does only the plain copy.
    if (now.resolutionLevel != current.resolutionLevel)
        e->SetResolutionLevel(now.resolutionLevel);
    if (now.lineAttributes.color.Differs(current.lineAttributes.color) && now.kind != 22)
        e->SetColor(now.lineAttributes.color);
    // The second redraw uses the restored attributes, while the one above used the old ones. An
    // entity with a group subtype is redrawn even when it cannot be picked.
    if (e->IsPickable(false) || now.groupSubtype != 0)
        e->Display(5);
}

// Undoing a creation only marks the entity as erased, so clearing that mark is enough to bring it
// back. Dependents erased along with it return through this function too.
void RedoCreation(DrawingEntity* e) {
    if (!e)
        return;
    e->attributes.erased = kErasedNone;
    InvalidateIfPickable(e);
}

// Type 5: the transform is the group's stored inverse on undo, inverted back on redo.
void RestoreTransformed(DrawingEntity* e, const Transform& transform) {
    // The entity is invalidated at its old place before the transform and again at its new place
    // afterwards; leaving out either call would leave one of the two areas stale.
    InvalidateIfPickable(e);
    e->Transform(2, transform, nullptr);
    e->attributes.dirty = 0;
    e->RegenGeometry(1, 0, 0);
    InvalidateIfPickable(e);
}

// Any nonzero value counts as on: 0 gives 1, while 1 or 5 gives 0.
uint8_t Toggled(int32_t value) {
    return value ? 0 : 1;
}

// Sub-actions that set one attribute byte (or, with a mask, bits of the display flags) each way. The
// entity is invalidated where it is visible: before a change that hides it, after one that shows it.
struct FieldChange {
    // Matched against item->count, which carries the sub-action number in state-change items
    // rather than a count.
    int32_t sub;
    uint8_t EntityAttributes::*field;
    uint8_t mask; // 0: the whole byte
    // With a mask these are only switches: nonzero sets the masked bits and zero clears them.
    // Without a mask they are the very bytes stored in the field.
    uint8_t undoValue, redoValue;
    bool undoInvalidatesFirst, redoInvalidatesFirst;
};

// Sub-action 12 shows how a mask works: with flags 7, undo clears bit value 4 and leaves 3, and
// redo sets it again and gives 7. The other flag bits are untouched. Sub-action numbers must be
// unique, since the search stops at the first match.
constexpr FieldChange kFieldChanges[] = {
    {1, &EntityAttributes::erased, 0, kErasedNone, kErasedUndoable, false, true},
    {3, &EntityAttributes::displayed, 0, 1, 0, false, true},
    {4, &EntityAttributes::displayed, 0, 0, 1, true, false},
    {5, &EntityAttributes::ownerState, 0, 1, 0, true, false},
    {7, &EntityAttributes::displayFlags, 1, 0, 1, true, false},
    {8, &EntityAttributes::displayFlags, 1, 1, 0, false, false},
    {12, &EntityAttributes::displayFlags, 4, 0, 1, true, false},
    {13, &EntityAttributes::displayFlags, 4, 1, 0, false, false},
    {16, &EntityAttributes::displayFlags, 2, 0, 1, true, false},
    {17, &EntityAttributes::displayFlags, 2, 1, 0, false, false},
};

// Answers false when the table has no row for the sub-action, which sends the caller on to the
// special cases.
bool ApplyFieldChange(DrawingEntity* e, int32_t sub, bool undo) {
    for (const FieldChange& c : kFieldChanges) {
        if (c.sub != sub)
            continue;
        bool first = undo ? c.undoInvalidatesFirst : c.redoInvalidatesFirst;
        uint8_t value = undo ? c.undoValue : c.redoValue;
        if (first)
            InvalidateIfPickable(e);
        // A reference into the entity's own attributes, so the assignments below change the entity
        // directly.
        uint8_t& field = e->attributes.*c.field;
        if (!c.mask)
            field = value;
        else if (value)
            field = static_cast<uint8_t>(field | c.mask);
        else
            field = static_cast<uint8_t>(field & ~c.mask);
        if (!first)
            InvalidateIfPickable(e);
        return true;
    }
    return false;
}

// Type 6 sub-actions that are neither a plain field nor a swap.
void ReplayOtherStateChange(UndoItem* item, bool undo) {
    DrawingEntity* e = item->entity;
    EntityAttributes& a = e->attributes;
    switch (item->count) {
    case 2:
        // The two directions mirror each other: undo clears the owner state first and then
        // redraws, while redo must redraw before setting it, because the pickable test reads the
        // entity's current state.
        if (undo) {
            a.ownerState = 0;
            if (e->IsPickable(false)) {
                RefreshShadedBodyOf(e);
                e->Display(5);
            }
        } else {
            InvalidateIfPickable(e);
            a.ownerState = 1;
        }
        break;
    case 6:
        // The attribute changes in every case. The selection set is told only if it exists and the
        // entity can be picked.
        a.selected = undo ? 1 : 0;
        if (e->IsPickable(false) && gSelection) {
            if (undo)
                gSelection->SelectEntity(e, false, 1, true);
            else
                gSelection->DeselectEntity(e, false, 1, true);
        }
        break;
    case 14:
        // The saved value is read but not exchanged, so it remains valid for later undos. Redo
        // flips the current value instead: with 1 saved, undo gives 1, redo gives 0 and the next
        // undo gives 1 again.
        e->displayOption = undo ? static_cast<uint8_t>(item->value) : Toggled(e->displayOption);
        e->Display(5);
        break;
    case 15:
        // A null answer means there is no such flag on this entity, and then nothing is changed or
        // redrawn.
        if (uint8_t* flag = InfinitePlaneFlag(e)) {
            *flag = undo ? static_cast<uint8_t>(item->value) : Toggled(*flag);
            e->Display(5);
        }
        break;
    default:
        break;
    }
}

// Sub-actions that swap a saved value with the entity's, the same both ways.
void SwapStateValue(UndoItem* item) {
    DrawingEntity* e = item->entity;
    EntityAttributes& a = e->attributes;
    switch (item->count) {
    case 9:
        // Reversing twice gives the first order back, so this sub-action needs no saved value. The
        // regeneration follows because it must see the reversed data.
        e->Reverse();
        e->Regenerate();
        e->Display(5);
        break;
    case 10: {
        // With 3 saved and 7 on the entity, the entity becomes 3 and the item holds 7 for the next
        // replay.
        uint8_t subtype = a.subtype;
        a.subtype = static_cast<uint8_t>(item->value);
        item->value = subtype;
        e->Display(5);
        break;
    }
    case 11: {
        // Swapped, so that redo moves the entity back to the layer the command gave it.
        uint16_t layer = a.layer;
        a.layer = static_cast<uint16_t>(item->value);
        item->value = layer;
        InvalidateIfPickable(e);
        break;
    }
    default:
        break;
    }
}

// Sub-actions 9 to 11 swap and ignore the direction, the table is tried next, and what is left
// goes to the special cases, where an unknown number does nothing. The entity must not be null;
// Replay checks that first.
void ReplayStateChange(UndoItem* item, bool undo) {
    int32_t sub = item->count;
    if (sub >= 9 && sub <= 11)
        SwapStateValue(item);
    else if (!ApplyFieldChange(item->entity, sub, undo))
        ReplayOtherStateChange(item, undo);
}

void RestoreStateChange(UndoItem* item) {
    ReplayStateChange(item, true);
}

void RedoStateChange(UndoItem* item) {
    ReplayStateChange(item, false);
}

// Type 7, both ways.
void RestoreData(UndoItem* item, bool undo, int16_t& viewChanged) {
    DrawingEntity* e = item->entity;
    InvalidateIfPickable(e);
    if (item->data && item->restoreData) {
        int kind = e->attributes.kind;
        // Decides how dependents are marked after the restore: 1 is the usual marking, 0 none at
        // all, and 2 passes a different first argument. An auxiliary view whose placement equals
        // the saved one needs no marking. The comparison must run before restoreData, which would
        // make both sides equal.
        int change = 1;
        if (kind == 31 && AuxViewPlacementEquals(e, item->data, item->dataLength))
            change = 0;
        else if (kind == 15 && e->attributes.subtype == 225)
            change = 2;
        // The current block is copied before the saved one overwrites it.
        uint8_t* current = nullptr;
        // The saved length stands for the current block too unless the sized capture reports
        // another. With 40 bytes saved and 64 captured, the item ends up holding 64.
        int32_t currentLength = item->dataLength;
        const void* captured = nullptr;
        if (item->captureSizedData)
            captured = item->captureSizedData(e, &currentLength);
        else if (item->captureData)
            captured = item->captureData(e);
        // The captured pointer still belongs to the other side, so its bytes are copied into a
        // block that the item owns.
        if (captured && currentLength > 0) {
            current = static_cast<uint8_t*>(AllocBlock(static_cast<size_t>(currentLength)));
            if (current)
                std::memcpy(current, captured, static_cast<size_t>(currentLength));
        }
        item->restoreData(e, item->data, item->dataLength);
        if (change == 1)
            MarkDependentsDirty(1, e, 1);
        else if (change == 2)
            MarkDependentsDirty(0, e, 1);
        FreeBlock(item->data);
        // When nothing was captured or the allocation failed, the item is left with no block and
        // length 0, and a later replay skips the restore.
        item->data = current;
        item->dataLength = current ? currentLength : 0;
    }
    InvalidateIfPickable(e);
    if (IsGroupMember(e))
        RefreshShadedBodyOf(e);
    // Tested after the restore, and on undo only. The flag is raised here and not lowered, so it
    // builds up over the items of a group.
    if (undo && e->attributes.kind == 31)
        viewChanged = 1;
}

void RestoreGroupMember(UndoItem* item) {
    DrawingEntity* group = item->entity;
    DrawingEntity* member = item->SecondEntity();
    if (!group || !member)
        return;
    // The link runs from the member to its group. The attributes that go with membership are then
    // set by hand: the group's subtype is copied, the member is deselected and its owner state
    // becomes 2.
    CreateLink(member, group, kLinkGroupMember, 0, kLinkDependent);
    member->attributes.groupSubtype = group->attributes.subtype;
    member->attributes.selected = 0;
    member->attributes.ownerState = 2;
}

void SwapLinkTarget(UndoItem* item) {
    DrawingEntity* second = item->SecondEntity();
    // With A as entity and B as second, this call gets (B, A). The two fields then change places,
    // so the next replay passes (A, B) and reverses it. That is why one function serves both
    // directions.
    ReplaceLinkTarget(second, item->entity);
    item->second = item->entity;
    item->entity = second;
}

void RestoreConstraintTransfer(UndoItem* item) {
    DrawingEntity* old = item->SecondEntity();
    if (!old)
        return;
    // The old entity is revived before the constraint links are transferred. Only the undoable
    // mark is cleared; any other erased state stays.
    if (old->attributes.erased == kErasedUndoable)
        old->attributes.erased = kErasedNone;
    TransferConstraintLinks(item->entity, old, 0);
}

// Type 15, both ways: the window's view and the saved standard view change places.
void RestoreViewKind(UndoItem* item) {
    // Read before the restore, which changes the window's view. With 3 saved and the window at 1,
    // the window goes to 3 and the item then holds 1. No window view is remembered as 0.
    int32_t remembered = gWindowView ? gWindowView->attributes.subtype : 0;
    RestoreNamedView(1, item->value, nullptr);
    UpdateDisplayModeButtons();
    SetExtentsStale(1);
    item->second = gWindowView;
    item->value = remembered;
}

// Walks the links depth first and collects dependents at every level, erased ones included; the
// caller filters those out. The flags must equal one of the two values exactly, so a link with
// further bits set is passed over.
void CollectPresentDependents(DrawingEntity* entity, std::vector<DrawingEntity*>& found) {
    for (EntityLink* node = entity->links; node; node = node->next) {
        DrawingEntity* other = node->other;
        if (!other || node->end != 1 || (node->flags != kLinkDependent && node->flags != kLinkOwned))
            continue;
        if (std::find(found.begin(), found.end(), other) != found.end())
            continue;
        // Added before the recursion, so that a cycle of links ends at the search above. A cycle
        // can still bring in the starting entity, which the caller removes.
        found.push_back(other);
        CollectPresentDependents(other, found);
    }
}

} // namespace

void UndoList::EraseCreated(UndoGroup* group, UndoItem* item) {
    // Creation items keep the created entity in the second field, not in item->entity.
    DrawingEntity* e = item->SecondEntity();
    if (!e)
        return;
    e->SetVertexMarks(0, nullptr, 1);
    // Invalidated while the entity still counts as present; after the erased mark is set the
    // pickable test could refuse it.
    InvalidateIfPickable(e);
    e->attributes.erased = kErasedUndoable;
    // The active auxiliary view must not go on pointing at an entity that has just been erased.
    if (gAppState && gAppState->activeAuxView == e)
        gAppState->activeAuxView = nullptr;
    // Bit value 2 in the item's count leaves the dependents alone.
    if (!(item->count & 2)) {
        std::vector<DrawingEntity*> dependents;
        CollectPresentDependents(e, dependents);
        // The present ones are picked out before DeleteDependents, since afterwards they could not
        // be told from those erased earlier. If A is present and B was already erased, only A gets
        // an item, and redo does not revive B. The pointers are used again after the deletion, so
        // the entities must stay allocated.
        std::vector<DrawingEntity*> present;
        for (DrawingEntity* dependent : dependents) {
            if (dependent != e && !dependent->IsErased())
                present.push_back(dependent);
        }
        DeleteDependents(e, false, false);
        // Only the dependents this undo erased come back with the redo.
        for (DrawingEntity* dependent : present)
            AddEntityItem(kUndoErasedDependent, dependent, group);
    }
    if (e->attributes.kind == 4) {
        if (DrawingEntity* result = GetResultSolid(e, false))
            MarkDependentsDirty(1, result, 1);
    }
}

void UndoList::RestoreLinks(UndoGroup* group, UndoItem* item) {
    DrawingEntity* e = item->entity;
    // An entity that had no links when they were recorded gets none back: the chain is empty again.
    if (!e)
        return;
    // The current chain is copied into a new item before it is freed, which is what redo puts
    // back. If no item can be added, the undo still goes ahead.
    if (UndoItem* opposite = AddEntityItem(kUndoLinkList, e, group))
        opposite->savedLinks = CopyLinkChain(e->links);
    FreeLinkChain(e->links);
    // A copy is attached, so the item keeps its own chain and the entity can later free its links
    // without touching it.
    e->links = CopyLinkChain(item->savedLinks);
}

void UndoList::ReplayItem(UndoGroup* group, UndoItem* item, int options, int16_t& viewChanged) {
    Replay(group, item, options, viewChanged, true);
}

void UndoList::RedoItem(UndoGroup* group, UndoItem* item, int options, int16_t& viewChanged) {
    Replay(group, item, options, viewChanged, false);
}

// Swapping types run the same code both ways, while the one-way types test the direction. The null
// tests differ by case because some types keep their entity in the second field. viewChanged is
// only ever raised here, so the caller must set its starting value.
void UndoList::Replay(UndoGroup* group, UndoItem* item, int options, int16_t& viewChanged, bool undo) {
    DrawingEntity* e = item->entity;
    switch (item->type) {
    case kUndoWholeEntity:
        // The saved copy is used up: it is copied back, deleted and its pointer cleared, so a
        // repeated undo of this item does nothing.
        if (undo && e && item->second) {
            InvalidateIfPickable(e);
            e->CopyFrom(item->SecondEntity());
            InvalidateIfPickable(e);
            item->SecondEntity()->DeleteThis(1);
            item->second = nullptr;
        }
        break;
    case kUndoPoints:
        if (e)
            RestorePoints(item, options);
        break;
    case kUndoAttributes:
        if (e)
            RestoreAttributes(item);
        break;
    case kUndoCreation:
        if (undo)
            EraseCreated(group, item);
        else
            RedoCreation(item->SecondEntity());
        break;
    // All transformed items of a group share the one transform stored in the group.
    case kUndoTransformed:
        // Redo inverts the group's transform before its first transformed item.
        if (e)
            RestoreTransformed(e, group->transform);
        break;
    case kUndoStateChange:
        if (e && undo)
            RestoreStateChange(item);
        else if (e)
            RedoStateChange(item);
        break;
    case kUndoData:
        if (e)
            RestoreData(item, undo, viewChanged);
        break;
    case kUndoLinks:
        // The redo direction is carried by the link-list item that RestoreLinks records, so
        // nothing is done here for it.
        if (undo)
            RestoreLinks(group, item);
        break;
    case kUndoGroupMember:
        if (undo)
            RestoreGroupMember(item);
        break;
    case kUndoPair:
        SwapLinkTarget(item);
        break;
    case kUndoConstraintTransfer:
        if (undo)
            RestoreConstraintTransfer(item);
        break;
    case kUndoObjectItem:
        // The object carries out its own change, and its answer tells whether the view has to be
        // treated as changed.
        if (item->object && (undo ? item->object->Undo() : item->object->Redo()))
            viewChanged = 1;
        break;
    case kUndoViewKind:
        RestoreViewKind(item);
        viewChanged = 1;
        break;
    case kUndoLinkList:
        // Restored without recording: the undo side's link items bring the chain back again.
        if (!undo && e) {
            FreeLinkChain(e->links);
            e->links = CopyLinkChain(item->savedLinks);
        }
        break;
    case kUndoErasedDependent:
        if (!undo)
            RedoCreation(e);
        break;
    default:
        break;
    }
}
