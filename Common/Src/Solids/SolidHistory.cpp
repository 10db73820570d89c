// Walking a solid's history: predecessors, successors, base and top solids, result solids, the solid
// that holds an id, and the facet settings of solids and surfaces.
#include "Solids/SolidHistory.h"

#include "AcisGEI/AcisBody.h"
#include "Foundation/String.h"
#include "Model/AppState.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/Regeneration.h"
#include "Solids/FaceList.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidServices.h"
#include "Solids/SurfaceEntity.h"
#include "Views/FacetSettings.h"

#include <cmath>

namespace {

constexpr int kKindSolid = 4;
constexpr int kKindSurface = 15;
constexpr int kHistoryFlags = 4;
constexpr int kLinkSplit = 52;
constexpr int kLinkSubtraction = 50;
constexpr int kMostSuccessors = 99999;

SolidEntity* AsSolid(DrawingEntity* entity) {
    return entity && entity->Kind() == kKindSolid ? dynamic_cast<SolidEntity*>(entity) : nullptr;
}

// The n-th (from 1) not-erased entity at the other end of a history link, this entity being the maker
// (end 1: a successor) or the other end (end 2: a predecessor).
DrawingEntity* NthHistoryLink(const DrawingEntity* entity, int end, int n) {
    int count = 0;
    for (const EntityLink* node = entity ? entity->links : nullptr; node; node = node->next) {
        if (node->end != end || node->flags != kHistoryFlags || !node->other || node->other->IsErased())
            continue;
        if (++count == n)
            return node->other;
    }
    return nullptr;
}

} // namespace

DrawingEntity* FindHistoryPredecessor(const DrawingEntity* entity, int n) {
    return NthHistoryLink(entity, 2, n);
}

SolidEntity* FindHistoryPredecessor(const SolidEntity* solid) {
    return AsSolid(FindHistoryPredecessor(solid, 1));
}

DrawingEntity* FindHistorySuccessor(const DrawingEntity* entity, int n, bool followSplits) {
    if (followSplits && entity) {
        DrawingEntity* split = nullptr;
        if (FindLinkedTo(entity->links, kLinkSplit, 1, &split) && split && split->Kind() == kKindSolid &&
            split->attributes.subtype == 205 && !split->IsErased()) {
            int count = 0;
            for (const EntityLink* node = split->links; node; node = node->next)
                if (node->end == 1 && node->kind == kLinkSplit && node->other && !node->other->IsErased() &&
                    ++count == n)
                    return node->other;
            return nullptr;
        }
    }
    return NthHistoryLink(entity, 1, n);
}

DrawingEntity* FindBaseSolid(DrawingEntity* entity) {
    SolidEntity* solid = AsSolid(entity);
    // A damaged drawing could close a history into a ring: the walk is bounded.
    for (int step = 0; solid && step < kMostSuccessors; ++step) {
        SolidEntity* before = nullptr;
        for (int n = 1; DrawingEntity* p = FindHistoryPredecessor(solid, n); ++n)
            if ((before = AsSolid(p)))
                break;
        if (!before)
            return solid;
        solid = before;
    }
    return solid ? solid : entity;
}

DrawingEntity* FindTopSolid(DrawingEntity* entity, bool passOwned) {
    if (!AsSolid(entity))
        return entity;
    DrawingEntity* at = entity;
    for (int step = 0; step < kMostSuccessors; ++step) {
        DrawingEntity* next = FindHistorySuccessor(at, 1, true);
        if (!next)
            return at;
        if (next->attributes.ownerState != 0 && !passOwned) {
            at = next;
            continue;
        }
        if (!AsSolid(next))
            return next;
        at = next;
        passOwned = false;
    }
    return at;
}

SolidEntity* FindTopSolid(SolidEntity* solid) {
    return AsSolid(FindTopSolid(static_cast<DrawingEntity*>(solid), false));
}

bool ListContainsId(int32_t id, int type, const SolidEntity* solid) {
    const DynArray& ids = type == 1 ? solid->faceIds : solid->edgeIds;
    for (int i = 0; i < ids.GetCount(); ++i)
        if (*static_cast<const int32_t*>(ids.At(i)) == id)
            return true;
    return false;
}

namespace {

SolidEntity* FindSolidWithIdFrom(int32_t id, DrawingEntity* entity, const DrawingEntity* caller, int type,
                                 int depth) {
    DrawingEntity* base = FindBaseSolid(entity);
    if (SolidEntity* q = AsSolid(base); q && ListContainsId(id, type, q))
        return q;
    DrawingEntity* at = base;
    for (int step = 0; step < kMostSuccessors; ++step) {
        at = FindHistorySuccessor(at, 1, true);
        if (!at)
            break;
        SolidEntity* s = AsSolid(at);
        if (!s)
            continue;
        if (ListContainsId(id, type, s))
            return s;
        DrawingEntity* operand = nullptr;
        if (s->attributes.subtype == 201 && depth < 32 &&
            FindLinkedFrom(s->links, kLinkSubtraction, 2, &operand) && operand && operand != caller)
            if (SolidEntity* hit = FindSolidWithIdFrom(id, operand, caller, type, depth + 1))
                return hit;
    }
    return nullptr;
}

} // namespace

SolidEntity* FindHistorySolidWithId(SolidEntity* solid, int32_t id, int type) {
    return solid ? FindSolidWithIdFrom(id, solid, solid, type, 0) : nullptr;
}

DrawingEntity* GetResultSolid(DrawingEntity* entity, bool create) {
    SolidEntity* solid = AsSolid(entity);
    if (!solid)
        return nullptr;
    if (solid->attributes.subtype == 237 || solid->attributes.subtype == 53)
        return solid;
    DrawingEntity* base = FindBaseSolid(solid);
    DrawingEntity* result = nullptr;
    if (FindLinkedTo(base->links, kLinkResultSolid, 1, &result) && result) {
        result->attributes.erased = kErasedNone;
        return result;
    }
    if (!create)
        return nullptr;
    auto* made = new SolidEntity;
    made->attributes.subtype = 53;
    made->attributes.ownerState = 1;
    delete made->faceList;
    made->faceList = nullptr;
    CreateLink(base, made, kLinkResultSolid, 0, kLinkDependent);
    if (!base->HasNoName()) {
        String name;
        made->SetName(base->GetName(name));
    }
    if (gDrawing)
        gDrawing->AddEntity(made);
    made->Regenerate();
    return made;
}

int16_t GetFacetSettings(DrawingEntity* entity, FacetSettings& settings, int16_t* overrideFlag) {
    settings = FacetSettings{};
    settings.normalTolerance = 20.0;
    int16_t flag = 0;
    if (!entity) {
        if (overrideFlag)
            *overrideFlag = 0;
        return 1;
    }
    Vec3 minimum{1.0e12, 1.0e12, 1.0e12}, maximum{-1.0e12, -1.0e12, -1.0e12};
    if (entity->extents && !entity->extents->IsWorldUnset()) {
        minimum = entity->extents->worldMin;
        maximum = entity->extents->worldMax;
    } else {
        entity->AccumulateExtents(2, minimum, maximum);
    }
    const double d = maximum.x >= minimum.x ? (maximum - minimum).Length() : 0.0;
    const int level = entity->attributes.resolutionLevel;
    const double resolution = gAppState && level >= 1 && level <= 5 ? gAppState->facetResolutions[level - 1]
                                                                    : settings.normalTolerance;
    if (level >= 1 && level <= 3) {
        settings.normalTolerance = resolution;
    } else if (level == 4) {
        settings.gridAspectRatio = 6.0;
        settings.normalTolerance = resolution;
        settings.maxEdgeLength = d / 45;
    } else if (level == 5) {
        settings.gridAspectRatio = 7.0;
        settings.normalTolerance = resolution;
        settings.maxEdgeLength = d * 0.1;
    }
    if (SolidEntity* solid = AsSolid(entity); solid && solid->displayStyle >= 100)
        flag = 1;
    if (entity->Kind() == kKindSurface && static_cast<SurfaceEntity*>(entity)->displayStyle >= 100)
        flag = 1;
    if (!flag)
        settings.maxEdgeLength = 0;
    if (overrideFlag)
        *overrideFlag = flag;
    return 1;
}
