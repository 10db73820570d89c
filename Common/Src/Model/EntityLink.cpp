// Link chains and pairs: creation, searches, removal, detaching, deleting dependents and retargeting.
#include "Model/EntityLink.h"

#include "Foundation/StringTable.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityList.h"
#include "Model/Regeneration.h"
#include "Platform/SysSound.h"
#include "Shell/Prompt.h"
#include "Solids/SolidServices.h"
#include "UserIo/UndoList.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <unordered_set>
#include <vector>

namespace {

bool KindMatches(const EntityLink* node, int kind) {
    if (kind == kLinkAnyKind)
        return true;
    if (kind == kLinkAnyNotOwned)
        return node->flags != kLinkOwned;
    return node->kind == kind;
}

void AppendNode(DrawingEntity* entity, EntityLink* node) {
    EntityLink** tail = &entity->links;
    while (*tail)
        tail = &(*tail)->next;
    *tail = node;
    node->next = nullptr;
}

int16_t NextFreeOrdinal(const DrawingEntity* maker) {
    int largest = -1;
    for (const EntityLink* node = maker->links; node; node = node->next)
        largest = std::max(largest, static_cast<int>(node->ordinal));
    return static_cast<int16_t>(largest + 1);
}

// The node in node->other's chain that partners `node` of `entity`: same kind and ordinal, opposite end.
// Falls back to any node of that kind, then any node, pointing back at the entity.
EntityLink* FindPartner(const DrawingEntity* entity, const EntityLink* node) {
    if (!node->other)
        return nullptr;
    EntityLink* sameKind = nullptr;
    EntityLink* any = nullptr;
    for (EntityLink* n = node->other->links; n; n = n->next) {
        if (n->other != entity)
            continue;
        if (n->kind == node->kind && n->end != node->end && n->ordinal == node->ordinal)
            return n;
        if (!sameKind && n->kind == node->kind && n->end != node->end)
            sameKind = n;
        if (!any)
            any = n;
    }
    return sameKind ? sameKind : any;
}

// Removes the node and its partner, so that no chain keeps a node whose pair is gone.
void RemovePair(DrawingEntity* entity, EntityLink* node) {
    DrawingEntity* other = node->other;
    if (other && other != entity) {
        if (EntityLink* partner = FindPartner(entity, node))
            RemoveLinkNode(other, partner);
    }
    RemoveLinkNode(entity, node);
}

bool Contains(const std::vector<DrawingEntity*>& list, const DrawingEntity* entity) {
    return std::find(list.begin(), list.end(), entity) != list.end();
}

void RecordLinksForUndo(DrawingEntity* entity) {
    if (gUndoList && entity)
        gUndoList->RecordLinks(entity);
}

// Deleting keeps the entity for undo: erased 2, or through an undo record.
void DeleteForUndo(DrawingEntity* entity, bool withUndo) {
    if (entity->IsPickable(false))
        entity->Display(5);
    if (withUndo)
        entity->RecordUndo(6, 1);
    else
        entity->attributes.erased = kErasedUndoable;
}

void DeleteDependentsOf(DrawingEntity* entity, bool withUndo, bool throughOwners,
                        std::unordered_set<DrawingEntity*>& visited) {
    visited.insert(entity);
    // Collected first: deleting may record undo items that touch the chain.
    std::vector<DrawingEntity*> dependents, owners;
    for (EntityLink* node = entity->links; node; node = node->next) {
        if (!node->other)
            continue;
        if (node->end == 1 && (node->flags == kLinkDependent || node->flags == kLinkOwned))
            dependents.push_back(node->other);
        else if (node->end == 2 && node->flags == kLinkOwned && throughOwners)
            owners.push_back(node->other);
    }
    for (DrawingEntity* dependent : dependents) {
        // A cycle of dependents is deleted once.
        if (visited.count(dependent))
            continue;
        DeleteForUndo(dependent, withUndo);
        DeleteDependentsOf(dependent, withUndo, throughOwners, visited);
    }
    for (DrawingEntity* owner : owners) {
        while (owner && visited.insert(owner).second) {
            if (owner->IsPickable(false))
                owner->Display(5);
            if (owner->attributes.kind != 4 || owner->attributes.ownerState == 0)
                break;
            DeleteForUndo(owner, withUndo);
            DrawingEntity* next = nullptr;
            FindOwner(owner, 1, &next);
            owner = next;
        }
    }
}

} // namespace

void FreeLinkNode(EntityLink* node) {
    if (!node)
        return;
    delete[] node->payload;
    delete node;
}

bool CreateLink(DrawingEntity* maker, DrawingEntity* other, int kind, int ordinal, int flags) {
    if (!maker || !other || maker == other)
        return false;
    EntityLink* made = new (std::nothrow) EntityLink;
    EntityLink* partner = new (std::nothrow) EntityLink;
    if (!made || !partner) {
        delete made;
        delete partner;
        return false;
    }
    int16_t number = ordinal == 0 ? NextFreeOrdinal(maker) : static_cast<int16_t>(ordinal);
    made->kind = partner->kind = static_cast<uint8_t>(kind);
    made->flags = partner->flags = static_cast<uint8_t>(flags);
    made->ordinal = partner->ordinal = number;
    made->end = 1;
    made->other = other;
    made->otherId = other->attributes.entityId;
    partner->end = 2;
    partner->other = maker;
    partner->otherId = maker->attributes.entityId;
    AppendNode(maker, made);
    AppendNode(other, partner);
    return true;
}

EntityLink* AddLinkNode(DrawingEntity* entity, DrawingEntity* other, int ordinal, int kind) {
    if (!entity)
        return nullptr;
    EntityLink* node = new (std::nothrow) EntityLink;
    if (!node)
        return nullptr;
    node->kind = static_cast<uint8_t>(kind);
    node->end = 1;
    node->ordinal = static_cast<int16_t>(ordinal);
    node->other = other;
    node->otherId = other ? other->attributes.entityId : 0;
    AppendNode(entity, node);
    return node;
}

void CopyLinkNode(const EntityLink* source, EntityLink* target) {
    if (!source || !target || source == target)
        return;
    delete[] target->payload;
    *target = *source;
    target->next = nullptr;
    target->payload = nullptr;
    target->payloadSize = 0;
    if (source->payload && source->payloadSize > 0) {
        target->payload = new (std::nothrow) uint8_t[static_cast<size_t>(source->payloadSize)];
        if (target->payload) {
            std::memcpy(target->payload, source->payload, static_cast<size_t>(source->payloadSize));
            target->payloadSize = source->payloadSize;
        }
    }
}

EntityLink* FindLinkNode(const DrawingEntity* other, const DrawingEntity* entity, int kind) {
    if (!entity)
        return nullptr;
    for (EntityLink* node = entity->links; node; node = node->next) {
        if (node->kind == kind && node->other == other)
            return node;
    }
    return nullptr;
}

EntityLink* FindLinkNodeTo(const DrawingEntity* entity, const DrawingEntity* other) {
    if (!entity || !other)
        return nullptr;
    for (EntityLink* node = entity->links; node; node = node->next) {
        if (node->other == other)
            return node;
    }
    return nullptr;
}

int16_t RemoveLinkTo(const DrawingEntity* other, DrawingEntity* entity) {
    EntityLink* node = FindLinkNodeTo(entity, other);
    if (!node)
        return 0;
    RemoveLinkNode(entity, node);
    return 1;
}

void RemoveLinkNode(DrawingEntity* entity, EntityLink* node) {
    if (!entity || !node)
        return;
    UnchainLinkNode(entity, node);
    FreeLinkNode(node);
}

void UnchainLinkNode(DrawingEntity* entity, EntityLink* node) {
    if (!entity || !node)
        return;
    for (EntityLink** at = &entity->links; *at; at = &(*at)->next) {
        if (*at == node) {
            *at = node->next;
            node->next = nullptr;
            return;
        }
    }
}

void UnlinkPair(DrawingEntity* a, DrawingEntity* b) {
    if (!a || !b)
        return;
    while (RemoveLinkTo(b, a)) {
    }
    while (RemoveLinkTo(a, b)) {
    }
}

void SetLinkNodeOther(DrawingEntity* entity, EntityLink* node) {
    if (!node)
        return;
    node->other = entity;
    node->otherId = entity ? entity->attributes.entityId : 0;
}

void RewriteLinkNode(DrawingEntity* entity, EntityLink* node, const EntityLink* templ,
                     const EntityLink* kindSource) {
    if (!node || !templ || node == templ)
        return;
    EntityLink* next = node->next;
    CopyLinkNode(templ, node);
    node->next = next;
    SetLinkNodeOther(entity, node);
    if (kindSource)
        node->kind = kindSource->kind;
}

int16_t FindLinkedTo(const EntityLink* chain, int kind, int n, DrawingEntity** out) {
    if (out)
        *out = nullptr;
    int count = 0;
    for (const EntityLink* node = chain; node; node = node->next) {
        if (node->end != 1 || !node->other || !KindMatches(node, kind))
            continue;
        if (++count == n) {
            if (out)
                *out = node->other;
            return 1;
        }
    }
    return 0;
}

int16_t FindLinkedFrom(const EntityLink* chain, int kind, int n, DrawingEntity** out) {
    if (out)
        *out = nullptr;
    int count = 0;
    for (const EntityLink* node = chain; node; node = node->next) {
        if (node->end != 2 || !KindMatches(node, kind))
            continue;
        // A node without its other still counts, and answers none when it is the n-th.
        if (++count == n) {
            if (!node->other)
                return 0;
            if (out)
                *out = node->other;
            return 1;
        }
    }
    return 0;
}

void ForEachLinkedTo(const EntityLink* chain, int kind, LinkVisitor visit, void* data) {
    if (!visit)
        return;
    for (const EntityLink* node = chain; node; node = node->next) {
        if (node->end == 1 && node->other && KindMatches(node, kind) && visit(node->other, data) == 0)
            return;
    }
}

void ForEachLinkedFrom(const DrawingEntity* entity, int kind, LinkVisitor visit, void* data) {
    if (!entity || !visit)
        return;
    for (const EntityLink* node = entity->links; node; node = node->next) {
        if (node->end == 2 && node->other && node->other != entity && KindMatches(node, kind) &&
            visit(node->other, data) == 0)
            return;
    }
}

int16_t FindOwner(const DrawingEntity* entity, int n, DrawingEntity** out) {
    if (out)
        *out = nullptr;
    if (!entity)
        return 0;
    int count = 0;
    for (const EntityLink* node = entity->links; node; node = node->next) {
        if (node->end == 2 && node->flags == kLinkOwned && node->other && !node->other->IsErased() &&
            ++count == n) {
            if (out)
                *out = node->other;
            return 1;
        }
    }
    return 0;
}

int16_t FindOwnedPart(const DrawingEntity* entity, int n, DrawingEntity** out, bool throughFeature) {
    if (out)
        *out = nullptr;
    if (!entity)
        return 0;
    if (throughFeature) {
        DrawingEntity* feature = nullptr;
        if (FindLinkedTo(entity->links, kLinkFeature, 1, &feature) && feature->attributes.kind == 4 &&
            feature->attributes.subtype == 205 && !feature->IsErased()) {
            DrawingEntity* part = nullptr;
            if (FindLinkedTo(feature->links, kLinkFeature, n, &part) && !part->IsErased()) {
                if (out)
                    *out = part;
                return 1;
            }
            return 0;
        }
    }
    int count = 0;
    for (const EntityLink* node = entity->links; node; node = node->next) {
        if (node->end == 1 && node->flags == kLinkOwned && node->other && !node->other->IsErased() &&
            ++count == n) {
            if (out)
                *out = node->other;
            return 1;
        }
    }
    return 0;
}

int32_t CountLinks(const DrawingEntity* entity, bool skipErased) {
    if (!entity || (skipErased && entity->IsErased()))
        return 0;
    int32_t count = 0;
    for (const EntityLink* node = entity->links; node; node = node->next) {
        if (node->other && !(skipErased && node->other->IsErased()))
            ++count;
    }
    return count;
}

void ResetMadeSubtype(DrawingEntity* entity) {
    if (entity->attributes.kind == 4) {
        if (!SolidHasBody(entity))
            ReleaseSolidBody(entity);
        entity->attributes.subtype = 16;
    } else if (entity->attributes.kind == 15) {
        entity->attributes.subtype = 225;
    }
}

void RefreshLinkedEntities(DrawingEntity* entity) {
    for (const EntityLink* node = entity ? entity->links : nullptr; node; node = node->next) {
        DrawingEntity* other = node->other;
        if (node->end != 1 || (node->flags != kLinkDependent && node->flags != kLinkOwned) || !other ||
            other == entity || !other->IsPickable(true))
            continue;
        other->Display(1);
    }
}

void DetachAllLinks(DrawingEntity* entity, bool withUndo, bool resetMade) {
    // Entities being detached further up this call; a link cycle leads back to one of them, whose own
    // loop then finishes its chain.
    static std::vector<DrawingEntity*> active;
    if (!entity || !entity->links || Contains(active, entity))
        return;
    active.push_back(entity);
    if (withUndo)
        RecordLinksForUndo(entity);
    // Every step removes at least the head node, so the loop ends even when recursion changes the chain.
    while (EntityLink* node = entity->links) {
        DrawingEntity* other = node->other;
        if (!other) {
            RemoveLinkNode(entity, node);
            continue;
        }
        if (other == entity) {
            RemoveLinkNode(entity, node);
            SYS_Beep();
            continue;
        }
        if (node->end == 1 && (node->flags == kLinkDependent || node->flags == kLinkOwned)) {
            DrawingEntity* group = nullptr;
            if (other->attributes.ownerState == 2 &&
                FindLinkedTo(other->links, kLinkGroupMember, 1, &group) && group->IsErased())
                group = nullptr;
            RemovePair(entity, node);
            DetachAllLinks(other, withUndo, resetMade);
            if (group && !Contains(active, group) && !Contains(active, other))
                CreateLink(other, group, kLinkGroupMember, 0, kLinkMembership);
        } else if (node->end == 1) {
            if (withUndo && (node->flags == kLinkPlain || node->flags == kLinkMembership))
                RecordLinksForUndo(other);
            RemovePair(entity, node);
        } else if (node->end == 2) {
            if (withUndo)
                RecordLinksForUndo(other);
            else if (resetMade)
                ResetMadeSubtype(entity);
            RemovePair(entity, node);
        } else {
            ShowPrompt(1, 0, StringRef(926).GetString());
            RemovePair(entity, node);
        }
    }
    active.pop_back();
}

void DeleteDependents(DrawingEntity* entity, bool withUndo, bool throughOwners) {
    if (!entity)
        return;
    std::unordered_set<DrawingEntity*> visited;
    DeleteDependentsOf(entity, withUndo, throughOwners, visited);
}

int16_t ReplaceLinkTarget(DrawingEntity* old, DrawingEntity* replacement) {
    if (!old || old == replacement)
        return 0;
    if (replacement && replacement->links && old->links) {
        // Its former links go as pairs, so that no other chain keeps a node without partner.
        ShowPrompt(1, 0, StringRef(921).GetString());
        while (replacement->links)
            RemovePair(replacement, replacement->links);
    }
    std::vector<DrawingEntity*> touched;
    if (gDrawing) {
        for (EntityListNode* item = gDrawing->head; item; item = item->next) {
            DrawingEntity* entity = item->entity;
            bool changed = false;
            for (EntityLink* node = entity->links; node; node = node->next) {
                if (node->other == old && entity != replacement) {
                    SetLinkNodeOther(replacement, node);
                    changed = true;
                }
            }
            if (changed)
                touched.push_back(entity);
        }
    }
    bool changed = !touched.empty();
    if (changed && replacement) {
        replacement->links = old->links;
        old->links = nullptr;
    }
    // Marked once the chains are complete: a walk through the replacement before it has taken over old's
    // chain would stop at it (it turns dirty) and never reach old's dependents.
    for (DrawingEntity* entity : touched)
        MarkDependentsDirty(0, entity, 1);
    if (changed && replacement)
        MarkDependentsDirty(0, replacement, 1);
    return changed ? 1 : 0;
}
