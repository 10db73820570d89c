// The drawing-wide passes: redraw, point clamping and purging.
#include "Model/DrawingPasses.h"

#include "Dialogs/ModelExplorer.h"
#include "Drafting/PolylineDrawing.h"
#include "Foundation/DynArray.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/DrawingExtents.h"
#include "Model/EntityDisplay.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/LayerTree.h"
#include "Model/SelectionSet.h"
#include "Platform/SysDraw.h"
#include "Platform/SysWindowNumbers.h"

#include <vector>

namespace {

// A value beyond the bound becomes 0, not the bound itself: with a bound of 1e12, both 3e12 and
// -3e12 turn into 0, while exactly 1e12 stays as it is.
void ClampCoordinate(double& v) {
    if (v > kUnsetExtent || v < -kUnsetExtent)
        v = 0.0;
}

// Null means the whole drawing, so the walk begins at the head. An entity that is not in the list
// gives null instead, and the callers' loops then do nothing rather than fall back to the head.
EntityListNode* StartNode(DrawingEntity* after) {
    if (!gDrawing)
        return nullptr;
    if (!after)
        return gDrawing->head;
    EntityListNode* node = gDrawing->FindNode(after);
    return node ? node->next : nullptr;
}

} // namespace

// The answer can only become 1 in mode 4; in the other modes it stays 0 whatever was drawn or left
// out.
int16_t DrawEntities(int mode) {
    if (!gDrawing)
        return 0;
    int16_t skipped = 0;
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        DrawingEntity* entity = node->entity;
        if (!IsDrawableEntity(entity))
            continue;
        switch (mode) {
        case 1:
        case 3:
            entity->Draw(kDrawNormal);
            break;
        case 2:
            if (entity->extents)
                DrawBox(entity->extents->worldMin, entity->extents->worldMax);
            break;
        case 4:
            // Telling the caller about a skipped entity spares it the second walk when nothing
            // drawable is selected.
            if (entity->attributes.selected)
                skipped = 1;
            else
                entity->Draw(kDrawNormal);
            break;
        case 5:
            if (entity->attributes.selected)
                entity->Draw(kDrawNormal);
            break;
        default:
            break;
        }
    }
    return skipped;
}

void RedrawDrawing(int mode) {
    if (!gAppState)
        return;
    // A print job draws into the printer page that it made current; otherwise into the window.
    SysDC* dc = gAppState->printing ? gCurrentDC : SYS_GetWindowContext(gAppState->currentWindow);
    if (!dc)
        return;
    // The scope object lives to the end of the function, so both drawing passes and the redraw
    // hook run inside it.
    DrawingContextScope scope(dc);
    // Printing overrides the caller's mode, so the box pass of mode 2 never reaches a printed
    // page.
    if (gAppState->printing)
        mode = 1;
    if (mode == 1 || mode == 3) {
        // Selected entities lie on top of the others.
        if (DrawEntities(4))
            DrawEntities(5);
    } else {
        DrawEntities(mode);
    }
    gAppState->CallRedrawHook(1);
}

void ClampEntityPoints() {
    if (!gDrawing)
        return;
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        DrawingEntity* entity = node->entity;
        // The array pointer is tested along with the count, so an entity with a count but no array
        // is passed over.
        for (int32_t i = 0; i < entity->pointCount && entity->points; ++i) {
            ClampCoordinate(entity->points[i].x);
            ClampCoordinate(entity->points[i].y);
            ClampCoordinate(entity->points[i].z);
        }
    }
}

// Works in two walks from the same start node: the first cuts links and deletes nothing, so the
// start node is still good for the second, which deletes.
void PurgeErasedEntities(DrawingEntity* after) {
    if (!gDrawing)
        return;
    BatchSelectionUpdate(1);
    EntityListNode* start = StartNode(after);
    // No link may point into an entity about to be deleted.
    bool any = false;
    for (EntityListNode* node = start; node; node = node->next) {
        if (node->entity->attributes.erased == kErasedPurge) {
            DetachAllLinks(node->entity, false, false);
            any = true;
        }
    }
    if (any) {
        // The object tree lets go of its rows first: some may show entities about to be deleted.
        UpdateObjectTree(2);
        for (EntityListNode* node = start; node;) {
            DrawingEntity* entity = node->entity;
            // Step on before the entity is removed, because its list node may not outlive the
            // removal.
            node = node->next;
            if (entity->attributes.erased != kErasedPurge)
                continue;
            // The drawing list and the selection are both told by pointer, so they must let go of
            // the entity before it is deleted.
            gDrawing->RemoveEntity(entity);
            if (gSelection)
                gSelection->RemoveEntity(entity, true);
            entity->DeleteThis(1);
        }
    }
    BatchSelectionUpdate(2);
}

void ClearVisitMarks() {
    if (!gDrawing)
        return;
    for (EntityListNode* node = gDrawing->head; node; node = node->next)
        node->entity->attributes.linkCount = 0;
}

// Walks the links of every other entity, so a call costs as much as the drawing has links. A link
// from the entity to itself doesn't count, and a null entity or no drawing answers true.
bool IsUnreferenced(DrawingEntity* entity) {
    if (!gDrawing || !entity)
        return true;
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        if (node->entity == entity)
            continue;
        for (EntityLink* link = node->entity->links; link; link = link->next) {
            if (link->other == entity)
                return false;
        }
    }
    return true;
}

// Depth-first walk that uses the link-count word as its visit mark. The mark is set before the
// recursion, so a ring ends: with A linked to B and B back to A, the list is A, B. Call
// ClearVisitMarks first, or entities with an old mark are taken as already visited. A null link
// target ends at the first test.
void CollectLinkedEntities(DrawingEntity* entity, DynArray* out) {
    if (!entity || !out || entity->attributes.linkCount != 0)
        return;
    out->Append(entity);
    entity->attributes.linkCount = 1;
    for (EntityLink* link = entity->links; link; link = link->next)
        CollectLinkedEntities(link->other, out);
}

void MarkUnreferencedForPurge(DrawingEntity* after) {
    // The marks are cleared once for the whole pass, not for each entity. An entity reached from
    // an earlier one therefore collects an empty list below, and nothing is marked on its turn.
    ClearVisitMarks();
    for (EntityListNode* node = StartNode(after); node; node = node->next) {
        DrawingEntity* entity = node->entity;
        EntityAttributes& a = entity->attributes;
        // Without links of its own the entity has nothing to collect, so it is judged only by
        // whether others link to it.
        if (!entity->links && a.ownerState == 1) {
            if (entity->Reserved1() == 0 && IsUnreferenced(entity))
                a.erased = kErasedPurge;
            continue;
        }
        if (a.erased != kErasedNone || a.ownerState == 0 || a.ownerState == 3 || a.ownerState == 4)
            continue;
        DynArray reached;
        CollectLinkedEntities(entity, &reached);
        bool all = true;
        for (int i = 0; i < reached.GetCount() && all; ++i) {
            auto* other = static_cast<DrawingEntity*>(reached.At(i));
            // An entity in owner state 2 holds the set back only while the group it belongs to
            // exists and is not erased; a missing or erased group lets it go.
            if (other->attributes.ownerState == 2) {
                DrawingEntity* group = nullptr;
                all = !FindLinkedTo(other->links, kLinkGroupMember, 1, &group) || !group || group->IsErased();
            } else {
                all = other->attributes.ownerState != 0;
            }
        }
        // The set is purged whole or not at all: if A reaches B and C, and C has owner state 0,
        // none of the three is marked.
        if (all) {
            for (int i = 0; i < reached.GetCount(); ++i)
                static_cast<DrawingEntity*>(reached.At(i))->attributes.erased = kErasedPurge;
        }
    }
}

// Marking comes first because PurgeErasedEntities deletes only what already carries kErasedPurge.
// In modes other than 1, entities erased in another way keep their state and stay in the list.
void PurgeDrawing(int mode, DrawingEntity* after) {
    MarkUnreferencedForPurge(after);
    if (mode == 1) {
        for (EntityListNode* node = StartNode(after); node; node = node->next) {
            EntityAttributes& a = node->entity->attributes;
            if (a.erased != kErasedNone || (a.kind == kSolidKind && a.subtype == 53 && !node->entity->links))
                a.erased = kErasedPurge;
        }
    }
    PurgeErasedEntities(after);
}

void CollectControlPointEntities(DynArray* out) {
    if (!gDrawing || !out)
        return;
    for (EntityListNode* node = gDrawing->head; node; node = node->next) {
        DrawingEntity* entity = node->entity;
        const EntityAttributes& a = entity->attributes;
        // Without a layer tree every layer counts as visible.
        if (a.displayed && (a.displayFlags & 1) && a.erased == kErasedNone &&
            (!gLayers || gLayers->IsLayerVisible(entity->GetLayer())))
            out->Append(entity);
    }
}
