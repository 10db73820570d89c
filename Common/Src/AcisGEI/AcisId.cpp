// Face and edge ids.
#include "AcisGEI/AcisId.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisBodyFile.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisPick.h"
#include "Foundation/DynArray.h"
#include "Foundation/Memory.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityKinds.h"
#include "Solids/SolidEntity.h"
#include "Solids/SurfaceEntity.h"

#include "Kernel/Api.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <set>
#include <utility>
#include <vector>

// The next id to hand out. Fresh ids count it up and AcisSyncNextId raises it past the ids already
// on a body; nothing here lowers it.
int32_t gNextEntityId = 1;
int gIdAttributeType = -1;

namespace {

ATTRIB* RestoreIdAttribute() {
    // Read before the attribute exists, so that damaged data leaves nothing behind.
    int32_t id = read_int();
    return new IdAttribute(nullptr, id);
}

// Ties the stored name to the function that reads the attribute back. The reader takes exactly the
// one integer that save writes, so the two must change together.
const restore_def gIdAttributeDef("id", &gIdAttributeType, &RestoreIdAttribute);

// Gives the first id attribute only, or null when the entity has none.
IdAttribute* FindIdAttribute(const ENTITY* entity) {
    return static_cast<IdAttribute*>(find_attrib(entity, ATTRIB_TSL_TYPE, gIdAttributeType));
}

int32_t FreshId() {
    // The bodies of the solids being read raise the counter past their ids first.
    AcisBodiesAhead::Settle();
    return gNextEntityId++;
}

// The faces or edges of an entity; a failed query gives an empty list.
ENTITY_LIST ListOf(ENTITY* entity, int kind) {
    ENTITY_LIST list;
    // Any kind other than kIdFaces lists edges. The transfer and apply functions pair entities by
    // their position in this list.
    outcome result = kind == kIdFaces ? api_get_faces(entity, list) : api_get_edges(entity, list);
    if (!result.ok())
        list.clear();
    return list;
}

// An array of 32-bit ids from the program's allocator, freed with the scope.
class IdBlock {
public:
    // Room for at least one id is asked for, so an empty list does not request an empty block. The
    // pointer is null when the allocation fails, and users of the block check it before reading
    // ids.
    explicit IdBlock(int count)
        : ids_(static_cast<int32_t*>(AllocBlock(sizeof(int32_t) * static_cast<size_t>(std::max(count, 1))))) {
    }
    ~IdBlock() { FreeBlock(ids_); }
    // A copy would free the same block twice.
    IdBlock(const IdBlock&) = delete;
    IdBlock& operator=(const IdBlock&) = delete;
    int32_t* get() const { return ids_; }

private:
    int32_t* ids_;
};

void ReadIds(const ENTITY_LIST& list, int32_t* ids) {
    for (int i = 0; i < list.count(); ++i)
        ids[i] = AcisGetId(list[i]);
}

// The derived id for a repeat of id a at duplicate count k: the first of four candidates that `used` says is
// free, else the fifth untested.
template <class Used>
int32_t DerivedIdFor(int32_t a, int32_t k, Used used) {
    // 64-bit steps, so that a huge id read from a file cannot overflow the arithmetic.
    int64_t candidate = static_cast<int64_t>(a) + static_cast<int64_t>(k) * kDerivedIdStep;
    // The step grows each time. With S for kDerivedIdStep, id 7 and k = 1, the tested candidates
    // are 7+S, 7+3S, 7+6S and 7+10S; if all are taken, 7+15S is returned without a test. Adding
    // only multiples of S keeps the original id recoverable by AcisBaseId.
    for (int step = 1; step <= 4; ++step) {
        if (!used(static_cast<int32_t>(candidate)))
            break;
        candidate += static_cast<int64_t>(k + step) * kDerivedIdStep;
    }
    return static_cast<int32_t>(candidate);
}

// One pass over a list: every repeat the scan meets gets a derived id, the first occurrence keeps its own.
// The same as asking AcisNewDuplicateId at each position, which scans the whole list for each repeat and
// each candidate: here the ids are kept sorted with their positions, so that a split body of many faces
// or edges is not a wait that grows with the square of them.
void SeparateRepeats(const ENTITY_LIST& list, int32_t* ids) {
    int count = list.count();
    ReadIds(list, ids);
    using Place = std::pair<int32_t, int32_t>; // id, position
    std::vector<Place> sorted;
    sorted.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        sorted.emplace_back(ids[i], i);
    // Sorted by id and then by position, equal ids stand side by side with the earliest occurrence
    // first.
    std::sort(sorted.begin(), sorted.end());
    bool repeats = false;
    // Entities without an id all read as kNoId and do not count as repeats of each other.
    for (size_t i = 1; i < sorted.size() && !repeats; ++i)
        repeats = sorted[i].first == sorted[i - 1].first && sorted[i].first != kNoId;
    // Mostly nothing repeats.
    if (!repeats)
        return;
    std::set<Place> places(sorted.begin(), sorted.end());
    // No position is below INT32_MIN, so the search lands on the id's earliest remaining
    // occurrence.
    auto firstOf = [&](int32_t id) { return places.lower_bound(Place(id, INT32_MIN)); };
    auto used = [&](int32_t id) {
        auto it = firstOf(id);
        return it != places.end() && it->first == id;
    };
    // Counts the repeats separated so far in the whole list, not per id. Three entities with id 7
    // end as 7, 7+S and 7+2S when those are free: the second is changed at position 0 with k = 1,
    // the third at position 2 with k = 2.
    int32_t k = 1;
    for (int32_t p = 0; p < count; ++p) {
        int32_t a = ids[p];
        if (a == kNoId)
            continue;
        // The id's second occurrence in list order, when it has one.
        auto second = std::next(firstOf(a));
        // The entry after the first one is a repeat only if its id is the same; otherwise it
        // belongs to the next larger id.
        if (second == places.end() || second->first != a)
            continue;
        int32_t index = second->second;
        int32_t newId = DerivedIdFor(a, k, used);
        AcisSetId(list[index], newId);
        // The set and the array both follow the change at once, so later candidates are tested
        // against the new id and the scan meets it at its position.
        places.erase(second);
        places.emplace(newId, index);
        ids[index] = newId;
        ++k;
    }
}

ENTITY* FindById(ENTITY* body, int32_t id, int16_t loose, int kind) {
    ENTITY_LIST list;
    // Queries the kernel directly instead of through ListOf, because a failed search is reported
    // here while ListOf turns a failure into an empty list.
    outcome result = kind == kIdFaces ? api_get_faces(body, list) : api_get_edges(body, list);
    if (!result.ok()) {
        AcisReportError(result, nullptr);
        return nullptr;
    }
    // The first match in list order wins, so a loose search can return a relative of the id before
    // an exact match further on.
    for (int i = 0; i < list.count(); ++i)
        if (AcisIdsMatch(AcisGetId(list[i]), id, loose))
            return list[i];
    return nullptr;
}

// The array still belongs to the entity. Kinds other than solids and surfaces have no edge items
// and give null.
DynArray* EdgeItemsOf(DrawingEntity* entity) {
    if (entity->Kind() == kSolidKind)
        if (auto* solid = dynamic_cast<SolidEntity*>(entity))
            return &solid->edgeItems;
    if (entity->Kind() == kSurfaceKind)
        if (auto* surface = dynamic_cast<SurfaceEntity*>(entity))
            return &surface->edgeItems;
    return nullptr;
}

} // namespace

// ---- The attribute ----

IdAttribute::IdAttribute(ENTITY* owner, int32_t id) : ATTRIB_TSL(owner), id(id) {}

int IdAttribute::identity(int level) const {
    // Level 0 asks for the object's own type, and 3 is this class's depth below ENTITY. Levels 1
    // and 2 are answered by the base classes, and a negative level steps up the chain, so -1
    // becomes the parent's level 0.
    if (level == 0 || level == 3)
        return gIdAttributeType;
    if (level < 0)
        return ATTRIB_TSL::identity(level + 1);
    if (level > 3)
        return -1;
    return ATTRIB_TSL::identity(level);
}

// The copy keeps the id, so the same number can stand on an original and on its copy.
ATTRIB* IdAttribute::make_copy() const {
    return new IdAttribute(nullptr, id);
}

void IdAttribute::split_owner(ENTITY* piece) {
    // Both pieces carry the id; AcisMakeIdsUnique separates them later.
    if (piece)
        new IdAttribute(piece, id);
}

void IdAttribute::merge_owner(ENTITY* other, logical deleteOwner) {
    // The id moves on only when its owner is about to go and the survivor has none; an id already
    // on the survivor wins.
    if (other && deleteOwner && !FindIdAttribute(other))
        move(other);
}

// Only the id is written, in the form RestoreIdAttribute expects.
void IdAttribute::save() const {
    write_int(id);
}

// ---- Kernel-level functions ----

int32_t AcisSetId(ENTITY* entity, int32_t id) {
    if (!entity)
        return kNoId;
    // An entity that already has an attribute keeps it: a real id replaces the number, while kNoId
    // only reads it. The answer is carried out of the kernel block in these locals.
    bool found = false;
    int32_t held = kNoId;
    {
        API_BEGIN
        if (IdAttribute* attribute = FindIdAttribute(entity)) {
            found = true;
            if (id != kNoId)
                attribute->SetId(id);
            held = attribute->id;
        }
        API_END
    }
    if (found)
        return held;
    // Drawn only when the entity has no id and none was given, so asking again about a numbered
    // entity does not use up the counter.
    if (id == kNoId)
        id = FreshId();
    {
        API_BEGIN
        new IdAttribute(entity, id);
        // The constructor attaches the attribute to the entity, which holds it from then on.
        API_END
    }
    return id;
}

int32_t AcisGetId(const ENTITY* entity) {
    if (!entity)
        return kNoId;
    IdAttribute* attribute = FindIdAttribute(entity);
    return attribute ? attribute->id : kNoId;
}

int16_t AcisNumberBody(ENTITY* body, int16_t renumber) {
    if (!body)
        return 0;
    AcisInterruptGuard guard;
    guard.Suspend(0);
    int numbered = 0;
    for (int kind : {kIdFaces, kIdEdges}) {
        ENTITY_LIST list = ListOf(body, kind);
        // With renumber set every id is replaced by a fresh one; without it only entities that
        // lack an id receive one.
        for (int i = 0; i < list.count(); ++i)
            AcisSetId(list[i], renumber ? FreshId() : kNoId);
        numbered += list.count();
    }
    // A body with neither faces nor edges carries the id itself.
    if (numbered == 0)
        AcisSetId(body, renumber ? FreshId() : kNoId);
    return 1;
}

ENTITY* AcisFindFaceById(ENTITY* body, int32_t id, int16_t loose) {
    return FindById(body, id, loose, kIdFaces);
}

ENTITY* AcisFindEdgeById(ENTITY* body, int32_t id, int16_t loose) {
    return FindById(body, id, loose, kIdEdges);
}

void AcisMakeIdsUnique(ENTITY* body) {
    if (!body)
        return;
    AcisInterruptGuard guard;
    guard.Suspend(0);
    ENTITY_LIST edges = ListOf(body, kIdEdges);
    ENTITY_LIST faces = ListOf(body, kIdFaces);
    // One block serves both lists in turn, so it is sized for the longer.
    IdBlock ids(std::max(edges.count(), faces.count()));
    if (!ids.get())
        return;
    // Edges and faces are separated on their own: an edge and a face with the same number are not
    // repeats, and each list starts its duplicate count afresh.
    SeparateRepeats(edges, ids.get());
    SeparateRepeats(faces, ids.get());
}

int16_t AcisNewDuplicateId(int32_t a, int32_t k, const int32_t* ids, int32_t count, int32_t* newId,
                           int32_t* index) {
    if (a == kNoId || count <= 0 || !ids)
        return 0;
    int seen = 0;
    int32_t second = -1;
    // Stops at the second occurrence. For ids 4, 7, 9, 7 and a = 7 the index is 3, and with k = 1
    // the new id is 7 + kDerivedIdStep. Nothing is written into the array.
    for (int32_t i = 0; i < count && seen < 2; ++i)
        if (ids[i] == a && ++seen == 2)
            second = i;
    if (seen < 2)
        return 0;
    if (index)
        *index = second;
    if (newId)
        *newId = DerivedIdFor(a, k, [&](int32_t id) { return !AcisIdUnused(id, ids, count); });
    return 1;
}

int16_t AcisIdUnused(int32_t value, const int32_t* ids, int32_t count) {
    for (int32_t i = 0; i < count; ++i)
        if (ids[i] == value)
            return 0;
    return 1;
}

void AcisTransferIds(ENTITY* oldBody, ENTITY* newBody, int16_t mode) {
    if (!oldBody || !newBody)
        return;
    for (int kind : {kIdEdges, kIdFaces}) {
        // Mode 3 replaces ids the new body already has; every other mode fills in only the missing
        // ones.
        if (mode == 3)
            AcisOverwriteIdsByOrder(oldBody, newBody, kind);
        else
            AcisTransferIdsByOrder(oldBody, newBody, kind);
    }
}

void AcisTransferIdsByOrder(ENTITY* oldBody, ENTITY* newBody, int kind) {
    ENTITY_LIST oldList = ListOf(oldBody, kind);
    ENTITY_LIST newList = ListOf(newBody, kind);
    int oldCount = oldList.count(), newCount = newList.count();
    IdBlock oldIds(oldCount), newIds(newCount);
    if (!oldIds.get() || !newIds.get())
        return;
    ReadIds(oldList, oldIds.get());
    ReadIds(newList, newIds.get());
    for (int i = 0; i < newCount; ++i) {
        // An id the new entity already has is kept, even when the old body has another at that
        // position.
        if (newIds.get()[i] != kNoId)
            continue;
        // Old ids 6, 8, 9 over new ids -1, 6, -1, -1 leave the first entity with a fresh id, since
        // 6 is in use, give 9 to the third, and a fresh id to the fourth, which has no old
        // partner. Each result goes back into the array, so later positions are tested against it.
        bool usable = i < oldCount && AcisOldIdUsable(oldIds.get()[i], oldCount, newIds.get(), newCount);
        // -1 (an old id of -1 too) gives a fresh id.
        newIds.get()[i] = AcisSetId(newList[i], usable ? oldIds.get()[i] : kNoId);
    }
}

void AcisOverwriteIdsByOrder(ENTITY* oldBody, ENTITY* newBody, int kind) {
    ENTITY_LIST oldList = ListOf(oldBody, kind);
    ENTITY_LIST newList = ListOf(newBody, kind);
    int count = std::max(oldList.count(), newList.count());
    IdBlock ids(count);
    if (!ids.get())
        return;
    // Positions past the old list, and old entities without an id, become kNoId; AcisSetId then
    // keeps the new entity's id or gives it a fresh one.
    for (int i = 0; i < count; ++i)
        ids.get()[i] = i < oldList.count() ? AcisGetId(oldList[i]) : kNoId;
    for (int i = 0; i < newList.count(); ++i)
        AcisSetId(newList[i], ids.get()[i]);
}

int16_t AcisOldIdUsable(int32_t oldId, int32_t oldCount, const int32_t* newIds, int32_t newCount) {
    // Equal counts are taken to mean that the positions correspond, so the old id is accepted
    // without a search among the new ones.
    if (oldCount == newCount)
        return 1;
    return AcisIdUnused(oldId, newIds, newCount);
}

void AcisCollectBodyIds(ENTITY* entity, int kind, DynArray* ids) {
    if (!ids || (kind != kIdFaces && kind != kIdEdges))
        return;
    AcisInterruptGuard guard;
    guard.Suspend(0);
    ENTITY_LIST list = ListOf(entity, kind);
    // Room for the whole list at once when the array would otherwise grow several times.
    if (ids->GetSpare() < list.count())
        ids->SetGrowStep(list.count());
    for (int i = 0; i < list.count(); ++i) {
        int32_t id = AcisGetId(list[i]);
        // Entities without an id are left out, so a position in the array matches a position in
        // the list only when every entity before it has an id. Ids are appended after whatever the
        // array already holds.
        if (id != kNoId)
            ids->Append(&id);
    }
}

int16_t AcisCollectEdgeIdsAtPoint(DrawingEntity* entity, const double point[3], DynArray* ids) {
    ENTITY* kernelEntity = AcisGetEntity(entity);
    if (!kernelEntity)
        return 0;
    ENTITY_LIST vertices;
    api_get_vertices(kernelEntity, vertices);
    SPAtransf placement;
    AcisGetBodyTransform(kernelEntity, placement);
    for (int i = 0; i < vertices.count(); ++i) {
        auto* vertex = static_cast<VERTEX*>(vertices[i]);
        if (!vertex->geometry())
            continue;
        // The vertex is moved by the body's placement before comparing, so the point must be in
        // model space.
        SPAposition p = vertex->geometry()->coords() * placement;
        // The tolerance applies to each coordinate alone, which makes it a small box around the
        // point rather than a ball.
        if (std::fabs(p.x() - point[0]) >= 1e-6 || std::fabs(p.y() - point[1]) >= 1e-6 ||
            std::fabs(p.z() - point[2]) >= 1e-6)
            continue;
        ENTITY_LIST edges;
        // The search goes on after a match, so an edge that meets two vertices at the point can
        // have its id appended twice.
        api_get_edges(vertex, edges);
        for (int e = 0; e < edges.count(); ++e) {
            int32_t id = AcisGetId(edges[e]);
            if (id != kNoId && ids)
                ids->Append(&id);
        }
    }
    // Also reached when no vertex lies at the point; 0 means only that there is no kernel entity.
    return 1;
}

void AcisApplyIds(ENTITY* entity, int kind, const DynArray* ids) {
    if (!entity || !ids)
        return;
    ENTITY_LIST list = ListOf(entity, kind);
    // Pairs by position and stops at the shorter side, so entities past the stored ids stay as
    // they are.
    int count = std::min(list.count(), ids->GetCount());
    for (int i = 0; i < count; ++i)
        AcisSetId(list[i], *static_cast<const int32_t*>(ids->At(i)));
}

void AcisRemoveIds(ENTITY* entity) {
    API_BEGIN
    if (is_BODY(entity)) {
        // Only the ids on faces and edges go; one that AcisNumberBody put on a bare body stays.
        for (int kind : {kIdFaces, kIdEdges}) {
            ENTITY_LIST list = ListOf(entity, kind);
            for (int i = 0; i < list.count(); ++i) {
                ATTRIB* attribute = find_attrib(list[i], ATTRIB_TSL_TYPE, gIdAttributeType);
                // Removes every id attribute on the entity, not just the first one that AcisGetId
                // would read.
                while (attribute) {
                    // Take the next one before the current one is gone.
                    ATTRIB* next = find_next_attrib(attribute, ATTRIB_TSL_TYPE, gIdAttributeType);
                    attribute->lose();
                    attribute = next;
                }
            }
        }
    }
    API_END
}

int16_t AcisIdsMatch(int32_t a, int32_t b, int16_t loose) {
    if (a == b)
        return 1;
    // Ids below the step are not derived from anything, so two different ones cannot be related.
    if (!loose || (a < kDerivedIdStep && b < kDerivedIdStep))
        return 0;
    // Two ids without a base share nothing.
    int32_t base = AcisBaseId(a);
    // A loose match joins an id with its derived ids and those with each other: 7, 7+S and 7+3S,
    // with S for the step, all have the base 7.
    return base != kNoId && base == AcisBaseId(b);
}

int32_t AcisBaseId(int32_t id) {
    if (id < kDerivedIdStep)
        return id;
    // Takes the id apart as k steps plus a base: 7 + 3 * kDerivedIdStep gives k = 3 and base 7. An
    // exact multiple of the step, or more than 99 steps, has no base and gives kNoId.
    int32_t k = id / kDerivedIdStep;
    int32_t base = id - k * kDerivedIdStep;
    return k <= 99 && base > 0 ? base : kNoId;
}

// ---- Drawing-entity functions ----

int32_t AcisSyncNextId(DrawingEntity* entity) {
    ENTITY* kernelEntity = AcisGetEntity(entity);
    if (!kernelEntity)
        return gNextEntityId;
    AcisInterruptGuard guard;
    guard.Suspend(0);
    ENTITY_LIST list = ListOf(kernelEntity, kIdEdges);
    list.add(ListOf(kernelEntity, kIdFaces));
    // The counter only ever rises here, so a body with small ids leaves it alone and ids handed
    // out later do not repeat those found.
    for (int i = 0; i < list.count(); ++i) {
        int32_t id = AcisGetId(list[i]);
        // The largest id cannot be passed; the counter stays below it rather than wrap.
        if (id >= gNextEntityId && id < INT32_MAX)
            gNextEntityId = id + 1;
    }
    return gNextEntityId;
}

void AcisTransferEntityIds(DrawingEntity* oldEntity, DrawingEntity* newEntity, int16_t mode) {
    ENTITY* oldBody = AcisGetEntity(oldEntity);
    ENTITY* newBody = AcisGetEntity(newEntity);
    if (oldBody && newBody)
        AcisTransferIds(oldBody, newBody, mode);
}

void AcisCollectIds(DrawingEntity* entity, int kind, DynArray* ids) {
    if (!entity || !ids)
        return;
    // Emptied first, so an entity without a kernel body leaves an empty array and not the ids of
    // an earlier call.
    ids->RemoveAll(1, 0);
    if (ENTITY* kernelEntity = AcisGetEntity(entity))
        AcisCollectBodyIds(kernelEntity, kind, ids);
}

void AcisApplyEntityIds(DrawingEntity* entity, int kind, const DynArray* ids) {
    if (ENTITY* kernelEntity = AcisGetEntity(entity))
        AcisApplyIds(kernelEntity, kind, ids);
}

int16_t AcisRefreshEdgeItemIds(DrawingEntity* entity) {
    AcisInterruptGuard guard;
    guard.Suspend(0);
    ENTITY* kernelEntity = AcisGetEntity(entity);
    DynArray* items = entity ? EdgeItemsOf(entity) : nullptr;
    if (!kernelEntity || !items)
        return 1;
    ENTITY_LIST edges = ListOf(kernelEntity, kIdEdges);
    // Items and edges are paired by position, which means nothing when the counts differ; the
    // items are then left unchanged and the result is still 1.
    if (items->GetCount() != edges.count())
        return 1;
    for (int i = 0; i < edges.count(); ++i) {
        auto* item = static_cast<BodyEdgeItem*>(items->At(i));
        // Passing kNoId reads the edge's id, and gives the edge a fresh one if it had none.
        item->edgeId = AcisSetId(edges[i], kNoId);
        ENTITY_LIST faces;
        api_get_faces(edges[i], faces);
        // A missing face is stored as 0, while a face that is there but has no id is stored as
        // kNoId. Faces beyond the second are not recorded.
        item->faceIds[0] = faces.count() > 0 ? AcisGetId(faces[0]) : 0;
        item->faceIds[1] = faces.count() > 1 ? AcisGetId(faces[1]) : 0;
    }
    return 1;
}

int16_t AcisEntityHasId(int32_t id, DrawingEntity* entity, int which, int16_t loose) {
    // Without this a search for kNoId would match every entity that has no id.
    if (id < 0)
        return 0;
    ENTITY* kernelEntity = AcisGetEntity(entity);
    if (!kernelEntity)
        return 0;
    for (int kind : {kIdFaces, kIdEdges}) {
        // The kinds are bits of the mask, so one call can search faces, edges or both.
        if (!(which & kind))
            continue;
        ENTITY_LIST list = ListOf(kernelEntity, kind);
        for (int i = 0; i < list.count(); ++i)
            if (AcisIdsMatch(AcisGetId(list[i]), id, loose))
                return 1;
    }
    return 0;
}
