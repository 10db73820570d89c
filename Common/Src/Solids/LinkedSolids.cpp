// Linked solids.
#include "Solids/LinkedSolids.h"

#include "Model/EntityLink.h"
#include "Solids/SolidEntity.h"

#include <unordered_set>

namespace {

// The walk gives up after this many solids; a solid met again (a damaged drawing may link in a ring) is
// not searched twice.
constexpr int32_t kMaxSteps = 100000;

struct Search {
    int32_t id;
    int idKind;
    int32_t steps = 0;
    std::unordered_set<SolidEntity*> seen;
};

bool HoldsId(SolidEntity* solid, int32_t id, int idKind) {
    DynArray& ids = idKind == 1 ? solid->faceIds : solid->edgeIds;
    int index = -1;
    return ids.Find(&id, &index);
}

// The solids a result keeps their ids from are its inputs, so the earliest solid of the history that holds
// the id is the one that made the face or edge: the inputs are searched before the solid itself.
SolidEntity* FindHolder(SolidEntity* solid, Search& search) {
    if (++search.steps > kMaxSteps || !search.seen.insert(solid).second)
        return nullptr;
    DrawingEntity* input = nullptr;
    for (int n = 1; search.steps <= kMaxSteps && FindLinkedFrom(solid->links, kLinkAnyKind, n, &input); ++n) {
        auto* inputSolid = dynamic_cast<SolidEntity*>(input);
        if (!inputSolid)
            continue;
        if (SolidEntity* holder = FindHolder(inputSolid, search))
            return holder;
    }
    return HoldsId(solid, search.id, search.idKind) ? solid : nullptr;
}

} // namespace

int16_t HasLinkedSolid(DrawingEntity* entity, int32_t id, DrawingEntity** found, int idKind, int) {
    auto* solid = dynamic_cast<SolidEntity*>(entity);
    if (!solid || (idKind != 1 && idKind != 2))
        return 0;
    Search search;
    search.id = id;
    search.idKind = idKind;
    SolidEntity* holder = FindHolder(solid, search);
    if (!holder)
        return 0;
    if (found)
        *found = holder;
    return 1;
}
