// Link records: writing each entity's link nodes after all entity records, reading them back into chains,
// resolving the stored entity ids to entities, renumbering inserted entities and repairing broken links.
#include "Model/LinkRecords.h"

#include "Files/FileValues.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Foundation/Transform.h"
#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/EntityRecord.h"
#include "Model/Regeneration.h"
#include "Shell/Progress.h"
#include "Shell/Prompt.h"
#include "Solids/SolidServices.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// The smallest link record: three bytes, two shorts, a long and three references.
constexpr int kMinLinkRecordBytes = 23;
constexpr int kMinLinkRecordChars = 18;

static_assert(sizeof(Transform) == kTransformPayloadSize, "a transform payload is a Transform image");

void SetRegenerationState(uint8_t state) {
    if (gAppState)
        gAppState->regenerationState = state;
}

// What the entities read hold that the repair passes look at: a pass over them all is left out where
// nothing it looks for is there, since every pass is a walk over the whole of a large drawing.
struct ReadFindings {
    bool links = false;
    bool auxMembers = false;
    bool solidsOrSurfaces = false;
    bool kind34 = false;
    // The entities read were each checked for purging as their nodes were read (PurgeIfUnlinked).
    bool unlinkedChecked = false;

    void Note(const DrawingEntity* e) {
        links = links || e->links;
        auxMembers = auxMembers || e->attributes.auxViewId != 0;
        const int kind = e->Kind();
        solidsOrSurfaces = solidsOrSurfaces || kind == kSolidKind || kind == kSurfaceKind;
        kind34 = kind34 || kind == 34;
    }
};

// A group without nodes, or a member whose group holds no node to it, is purged. Once the nodes are
// resolved, one whose partner the file does not hold counts for none: it is never saved, so the entity
// would be purged when the saved drawing is read again.
void PurgeIfUnlinked(DrawingEntity* e, bool resolved) {
    if (e->Kind() != kGroupKind && e->attributes.ownerState != 2)
        return;
    if (resolved ? CountLinks(e, false) == 0 : !e->links)
        e->attributes.erased = kErasedPurge;
}

// How many entities ahead the walk over the entities read asks for their fields.
constexpr size_t kEntitiesAhead = 8;

void PrefetchLinkFields(const DrawingEntity* e) {
#if defined(__GNUC__)
    __builtin_prefetch(&e->attributes);
    __builtin_prefetch(&e->links);
    __builtin_prefetch(&e->fileId);
#else
    (void)e;
#endif
}

// The entities from `first` on, in one walk of the list (and what they hold, when asked).
std::vector<DrawingEntity*> EntitiesFrom(EntityListNode* first, ReadFindings* findings = nullptr) {
    // Counted first, through the nodes alone: a large drawing's list then fills one block, copied never.
    size_t count = 0;
    for (EntityListNode* node = first; node; node = node->next)
        ++count;
    std::vector<DrawingEntity*> out;
    out.reserve(count);
    for (EntityListNode* node = first; node; node = node->next) {
        out.push_back(node->entity);
        if (findings)
            findings->Note(node->entity);
    }
    return out;
}

// One record into a new node; null when the record is damaged or cut short.
EntityLink* ReadLinkRecord(FILE* file, int16_t encoding, int payloadFlag) {
    const uint32_t failures = ValueReadFailureCount();
    if (!FileCanHold(file, encoding, 1, kMinLinkRecordBytes, kMinLinkRecordChars))
        return nullptr;
    auto* node = new EntityLink;
    node->kind = ReadByteValue(file, encoding);
    node->end = ReadByteValue(file, encoding);
    node->flags = ReadByteValue(file, encoding);
    node->ordinal = ReadShortValue(file, encoding);
    ReadReferenceValue(file, encoding);
    node->otherId = ReadLongValue(file, encoding);
    int16_t size = ReadShortValue(file, encoding);
    ReadReferenceValue(file, encoding);
    ReadReferenceValue(file, encoding);
    bool ok = ValueReadFailureCount() == failures && size >= 0;
    if (ok && size > 0) {
        // From the chunked-transform files on, a transform payload is stored in its chunked form.
        if (payloadFlag != 0 && size == kTransformPayloadSize) {
            Transform transform;
            ok = transform.ReadChunks(file, encoding) == 1;
            node->payload = new uint8_t[kTransformPayloadSize];
            std::memcpy(node->payload, &transform, kTransformPayloadSize);
        } else if ((ok = FileCanHold(file, encoding, size, 1, 2))) {
            node->payload = new uint8_t[static_cast<size_t>(size)];
            for (int16_t i = 0; i < size; ++i)
                node->payload[i] = ReadByteValue(file, encoding);
            uint16_t kind = 0;
            if (size == kTransformPayloadSize)
                std::memcpy(&kind, node->payload + 128, sizeof kind);
            if (payloadFlag == 0 && size == kTransformPayloadSize && (kind & 0x7F00))
                ConvertSwappedTransformPayload(node->payload);
        }
        node->payloadSize = size;
    }
    if (!ok || ValueReadFailureCount() != failures) {
        FreeLinkNode(node);
        return nullptr;
    }
    return node;
}

// Finds the entity of a stored id among the entities read: for aux-view links among the aux views, then
// from the current entity to the end, then among all of them.
class IdResolver {
public:
    // Every entity's id with its place, in order of id and then of place: one block, however many
    // entities a drawing holds.
    explicit IdResolver(const std::vector<DrawingEntity*>& read) : read_(read) {
        positions_.reserve(read.size());
        for (size_t i = 0; i < read.size(); ++i) {
            positions_.emplace_back(read[i]->fileId, i);
            if (read[i]->Kind() == kAuxViewKind)
                auxViews_.emplace(read[i]->fileId, read[i]);
        }
        std::sort(positions_.begin(), positions_.end());
    }

    DrawingEntity* Find(int32_t id, int linkKind, size_t current) const {
        if (id == -1)
            return nullptr;
        if (linkKind == 90 || linkKind == 91 || linkKind == 126) {
            auto view = auxViews_.find(id);
            if (view != auxViews_.end())
                return view->second;
        }
        // The first entity of the id at or after the current one, else the first of the id.
        const auto first = std::lower_bound(positions_.begin(), positions_.end(), Position{id, 0});
        if (first == positions_.end() || first->first != id)
            return nullptr;
        const auto after = std::lower_bound(first, positions_.end(), Position{id, current});
        return read_[after != positions_.end() && after->first == id ? after->second : first->second];
    }

private:
    using Position = std::pair<int32_t, size_t>;
    const std::vector<DrawingEntity*>& read_;
    std::vector<Position> positions_;
    std::multimap<int32_t, DrawingEntity*> auxViews_;
};

bool HoldsNodeTo(const DrawingEntity* holder, const DrawingEntity* target, int end, int kind) {
    for (const EntityLink* n = holder->links; n; n = n->next) {
        if (n->other == target && (end == 0 || n->end == end) && (kind == 0 || n->kind == kind))
            return true;
    }
    return false;
}

bool HasMaker(const DrawingEntity* entity) {
    for (const EntityLink* n = entity->links; n; n = n->next) {
        if (n->end == 2 && n->other)
            return true;
    }
    return false;
}

int CountNodes(const DrawingEntity* holder, const DrawingEntity* target, int end, int kind) {
    int n = 0;
    for (const EntityLink* node = holder->links; node; node = node->next)
        n += node->other == target && node->end == end && node->kind == kind;
    return n;
}

// Removes every node between the entity and the first entity whose nodes do not pair up with its own
// (same kind, opposite end, as many on each side); false when the chain is consistent.
bool RemoveOneBrokenPair(DrawingEntity* e) {
    for (EntityLink* node = e->links; node; node = node->next) {
        if (!node->other)
            continue;
        int partnerEnd = node->end == 2 ? 1 : 2;
        if (CountNodes(node->other, e, partnerEnd, node->kind) !=
            CountNodes(e, node->other, node->end, node->kind)) {
            UnlinkPair(e, node->other);
            return true;
        }
    }
    return false;
}

// A group's member groups: the member (end 1, kind 34) made the link, so the group holds end-2 nodes.
bool RepairGroupCycles() {
    bool changed = false;
    for (EntityListNode* n = gDrawing->head; n; n = n->next) {
        DrawingEntity* g = n->entity;
        if (g->Kind() != kGroupKind)
            continue;
        while (EntityLink* self = FindLinkNode(g, g, kLinkGroupMember)) {
            RemoveLinkNode(g, self);
            changed = true;
        }
        for (EntityLink* node = g->links; node; node = node->next) {
            DrawingEntity* m = node->other;
            if (node->kind != kLinkGroupMember || node->end != 2 || !m || m == g || m->Kind() != kGroupKind)
                continue;
            if (HoldsNodeTo(m, g, 2, kLinkGroupMember)) {
                UnlinkPair(g, m);
                m->attributes.ownerState = 0;
                changed = true;
                break;
            }
        }
    }
    return changed;
}

// Mends the links of the entities read (from `firstNode` on, gathered in `read`, holding `findings`);
// `fromFile` when they were just read from a file.
void RepairLinksOf(EntityListNode* firstNode, const std::vector<DrawingEntity*>& read,
                   const ReadFindings& findings, double fileVersionNumber, bool fromFile);

} // namespace

void ConvertSwappedTransformPayload(uint8_t* payload) {
    // The writer aligned its doubles to four bytes: what followed the kind started at 132, not 136.
    if (payload[129] != 0)
        std::memmove(payload + 136, payload + 132, 80);
    auto reverse = [&](int at, int width) { std::reverse(payload + at, payload + at + width); };
    for (int i = 0; i < 16; ++i)
        reverse(i * 8, 8);
    reverse(128, 2);
    for (int at = 136; at < kTransformPayloadSize; at += 8)
        reverse(at, 8);
}

void WriteEntityLink(FILE* file, int16_t encoding, const EntityLink* node, int) {
    const int16_t size = node->payload ? node->payloadSize : 0;
    WriteByteValue(file, encoding, node->kind);
    WriteByteValue(file, encoding, node->end);
    WriteByteValue(file, encoding, node->flags);
    WriteShortValue(file, encoding, node->ordinal);
    WriteReferenceValue(file, encoding, node->other ? 1 : 0);
    WriteLongValue(file, encoding, node->other ? node->other->attributes.entityId : node->otherId);
    WriteShortValue(file, encoding, size);
    WriteReferenceValue(file, encoding, size > 0 ? 1 : 0);
    WriteReferenceValue(file, encoding, node->next ? 1 : 0);
    if (size == kTransformPayloadSize) {
        Transform transform;
        std::memcpy(&transform, node->payload, kTransformPayloadSize);
        transform.WriteChunks(file, encoding);
    } else {
        for (int16_t i = 0; i < size; ++i)
            WriteByteValue(file, encoding, node->payload[i]);
    }
}

void WriteEntityLinks(bool allEntities, FILE* file, int16_t encoding, int fileVersion) {
    if (!gDrawing)
        return;
    int32_t total = CountEntities(-1, nullptr);
    int32_t count = total;
    const String& text = StringRef(927).GetString();
    for (EntityListNode* n = gDrawing->head; n; n = n->next) {
        DrawingEntity* e = n->entity;
        ShowProgress(text, 2 * total, ++count);
        if (fileVersion >= 9 &&
            (e->IsErased() || (e->attributes.ownerState != 0 && e->attributes.linkCount == 0)))
            continue;
        if (!allEntities && !e->attributes.selected)
            continue;
        for (const EntityLink* node = e->links; node; node = node->next) {
            if (!node->other || (fileVersion >= 9 && node->other->IsErased()))
                continue;
            WriteEntityLink(file, encoding, node, fileVersion);
        }
    }
}

int16_t ReadEntityLinks(FILE* file, int16_t encoding, DrawingEntity* lastEntityBefore, int payloadFlag,
                        double fileVersionNumber) {
    if (!gDrawing)
        return 0;
    EntityListNode* first = lastEntityBefore ? gDrawing->NextNodeAfter(lastEntityBefore) : gDrawing->head;
    if (lastEntityBefore && !gDrawing->FindNode(lastEntityBefore))
        first = nullptr;
    std::vector<DrawingEntity*> read = EntitiesFrom(first);
    const int32_t n = static_cast<int32_t>(read.size());
    SetRegenerationState(1);
    ShowPrompt(4, 0, StringRef(924).GetString());
    const String& progressText = StringRef(925).GetString();

    // Each entity's nodes, in record order; a damaged record ends the link data. The same walk keeps the
    // ids in the file (the entities' ids as stored) and renumbers inserted entities: they follow the ids
    // already in use. An id the counter could not count on from (the counter stays a 32-bit number) only
    // comes from a damaged file.
    bool damaged = false;
    // The places of entities whose id could not be renumbered: their nodes keep the ids they hold.
    std::vector<size_t> badIds;
    int32_t largest = 0;
    const int64_t offset = lastEntityBefore ? PeekNextEntityId() : 0;
    const auto inRange = [](int64_t id) { return id >= INT32_MIN && id < INT32_MAX; };
    ReadFindings findings;
    int32_t progress = n;
    for (size_t at = 0; at < read.size(); ++at) {
        DrawingEntity* e = read[at];
        // A large drawing's entities have left the caches since they were read: the fields this walk
        // touches are asked for some entities ahead, so that their memory's delay is not waited for
        // one entity after another.
        if (at + kEntitiesAhead < read.size())
            PrefetchLinkFields(read[at + kEntitiesAhead]);
        if (encoding != 4)
            ShowProgress(progressText, 3 * n, ++progress);
        EntityLink** tail = &e->links;
        while (*tail)
            tail = &(*tail)->next;
        for (int32_t i = 0; !damaged && i < e->attributes.linkCount; ++i) {
            EntityLink* node = ReadLinkRecord(file, encoding, payloadFlag);
            if (!node) {
                damaged = true;
                break;
            }
            *tail = node;
            tail = &node->next;
        }
        e->fileId = e->attributes.entityId;
        findings.Note(e);
        // Nodes are only ever taken away from here on: an entity without any is checked now, while it is
        // at hand, rather than in another walk over the whole drawing.
        if (encoding != 4)
            PurgeIfUnlinked(e, false);
        const int64_t id = e->attributes.entityId + offset;
        if (!inRange(id)) {
            badIds.push_back(at);
            continue;
        }
        e->attributes.entityId = static_cast<int32_t>(id);
        largest = std::max(largest, e->attributes.entityId);
    }

    // The stored ids of the nodes, resolved to the entities read, then renumbered as their entities were.
    // The resolver is made when the first link asks for it: a drawing without links needs none.
    std::unique_ptr<IdResolver> resolver;
    bool unresolved = false;
    if (findings.links) {
        auto nextBadId = badIds.begin();
        for (size_t i = 0; i < read.size(); ++i) {
            if (encoding != 4)
                ShowProgress(progressText, 3 * n, ++progress);
            const bool renumbered = nextBadId == badIds.end() || *nextBadId != i;
            if (!renumbered)
                ++nextBadId;
            for (EntityLink* node = read[i]->links; node; node = node->next) {
                if (!node->other) {
                    if (!resolver)
                        resolver = std::make_unique<IdResolver>(read);
                    node->other = resolver->Find(node->otherId, node->kind, i);
                    if (!node->other) {
                        node->otherId = -1;
                        unresolved = true;
                    }
                }
                if (!renumbered || node->otherId == -1)
                    continue;
                const int64_t other = node->otherId + offset;
                node->otherId = inRange(other) ? static_cast<int32_t>(other) : -1;
            }
        }
    } else if (encoding != 4 && n > 0) {
        ShowProgress(progressText, 3 * n, 3 * n);
    }
    if (unresolved)
        ShowPrompt(1, 0, StringRef(923).GetString());
    damaged = damaged || !badIds.empty();
    SetEntityIdCounterAfterRead(std::max(largest, static_cast<int32_t>(offset - 1)));

    if (encoding == 4)
        return 0;
    if (encoding != 2)
        EndProgress(0);
    SetRegenerationState(0);

    findings.unlinkedChecked = true;
    // Aux-view ids follow their aux view's new id: the first aux view read of the stored id.
    if (findings.auxMembers) {
        std::map<int32_t, DrawingEntity*> views;
        for (DrawingEntity* view : read) {
            if (view->Kind() == kAuxViewKind)
                views.emplace(view->fileId, view);
        }
        for (DrawingEntity* e : read) {
            if (e->attributes.auxViewId == 0)
                continue;
            const auto view = views.find(e->attributes.auxViewId);
            if (view != views.end())
                e->attributes.auxViewId = view->second->attributes.entityId;
        }
    }
    RepairLinksOf(first, read, findings, fileVersionNumber, true);
    return damaged ? 0 : 1;
}

void RepairLinks(EntityListNode* firstNode, double fileVersionNumber) {
    ReadFindings findings;
    const std::vector<DrawingEntity*> read = EntitiesFrom(firstNode, &findings);
    RepairLinksOf(firstNode, read, findings, fileVersionNumber, false);
}

namespace {

void RepairLinksOf(EntityListNode* firstNode, const std::vector<DrawingEntity*>& read,
                   const ReadFindings& findings, double fileVersionNumber, bool fromFile) {
    if (!gDrawing)
        return;
    SetRegenerationState(1);

    // Every node must have its partner in the other chain; each removal shortens a chain, so this ends.
    if (findings.links) {
        for (DrawingEntity* e : read) {
            while (RemoveOneBrokenPair(e)) {
            }
        }
    }

    // A group that holds no node cannot be in a cycle of groups: the cycles are looked for only where
    // the drawing has a group with nodes.
    // Where the entities read hold no node at all and were checked as they were read, the walk stops at
    // them.
    bool groupsWithLinks = false;
    const EntityListNode* end = findings.unlinkedChecked && !findings.links ? firstNode : nullptr;
    for (EntityListNode* n = gDrawing->head; n != end; n = n->next) {
        DrawingEntity* e = n->entity;
        PurgeIfUnlinked(e, true);
        groupsWithLinks = groupsWithLinks || (e->links && e->Kind() == kGroupKind);
    }
    if (groupsWithLinks) {
        while (RepairGroupCycles()) {
        }
    }

    if (fileVersionNumber <= 2.61 && findings.solidsOrSurfaces) {
        for (DrawingEntity* e : read) {
            if (e->Kind() != kSolidKind)
                continue;
            if (e->attributes.subtype == 53) {
                for (EntityLink* node = e->links; node; node = node->next) {
                    if (node->end == 1) {
                        MarkDependentsDirty(1, e, 1);
                        break;
                    }
                }
            } else if (e->attributes.subtype == 205) {
                for (EntityLink* node = e->links; node; node = node->next) {
                    if (node->kind != kLinkFeature || node->end != 1 || !node->other)
                        continue;
                    for (EntityLink* a = e->links; a; a = a->next) {
                        if (a->other == node->other && a->flags == kLinkDependent)
                            a->flags = kLinkOwned;
                    }
                    for (EntityLink* b = node->other->links; b; b = b->next) {
                        if (b->other == e && b->flags == kLinkDependent)
                            b->flags = kLinkOwned;
                    }
                }
            }
        }
    }

    // Only solids and surfaces are released.
    if (findings.solidsOrSurfaces)
        ReleaseOrphanResults(firstNode, false);

    if (findings.kind34) {
        for (DrawingEntity* e : read) {
            if (e->Kind() == 34)
                e->attributes.dirty = 0;
        }
    }

    // Members of aux views: the aux view of this read (the last entity read of its id) must hold a node
    // to the member. A file's aux view that is erased is not saved again, and its members would be left
    // without it by the next save: they go with it as they are read, as if it were missing.
    if (findings.auxMembers) {
        std::unordered_map<int32_t, DrawingEntity*> lastOfId;
        lastOfId.reserve(read.size());
        for (DrawingEntity* candidate : read)
            lastOfId[candidate->attributes.entityId] = candidate;
        for (DrawingEntity* e : read) {
            int32_t viewId = e->attributes.auxViewId;
            if (viewId == 0)
                continue;
            if (!e->links) {
                e->attributes.erased = kErasedPurge;
                continue;
            }
            const auto found = lastOfId.find(viewId);
            DrawingEntity* view = found != lastOfId.end() ? found->second : nullptr;
            if (!view || (fromFile && view->IsErased())) {
                e->attributes.erased = kErasedPurge;
            } else if (!HoldsNodeTo(view, e, 0, 0)) {
                e->attributes.erased = kErasedPurge;
                UnlinkPair(e, view);
            }
        }
    }
    SetRegenerationState(0);
}

} // namespace

void ReleaseOrphanResults(EntityListNode* firstNode, bool withUndo) {
    for (EntityListNode* n = firstNode; n; n = n->next) {
        DrawingEntity* e = n->entity;
        int kind = e->Kind();
        if (kind == kSolidKind && e->attributes.subtype == 16) {
            if (!SolidHasBody(e)) {
                e->attributes.erased = kErasedUndoable;
                DeleteDependents(e, false, false);
            }
        } else if ((kind == kSolidKind && !HasConstructionHistory(e)) ||
                   (kind == kSurfaceKind && e->attributes.subtype != 225)) {
            if (HasMaker(e))
                continue;
            if (withUndo)
                e->RecordUndo(6, 10);
            e->attributes.subtype = kind == kSolidKind ? 16 : 225;
            e->attributes.dirty = 0;
        }
    }
}
