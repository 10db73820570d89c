// Walking a solid's history: predecessors, successors, base and top solids, result solids, the solid
// that holds an id, and the facet settings of solids and surfaces.
#include "Solids/SolidHistory.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisFacets.h"
#include "AcisGEI/AcisPick.h"
#include "AcisGEI/AcisTransform.h"
#include "Foundation/DynArray.h"
#include "Foundation/String.h"
#include "Model/AppState.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Model/Regeneration.h"
#include "Solids/FaceList.h"
#include "Solids/MeshEntity.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidServices.h"
#include "Solids/SurfaceEntity.h"
#include "Views/FacetSettings.h"

#include <cmath>
#include <cstring>

namespace {

constexpr int kLinkSplit = 52;
constexpr int kLinkSubtraction = 50;
// Step limit shared by the walks along a history, so that a ring of links ends instead of looping
// forever.
constexpr int kMostSuccessors = 99999;
// Items that travel with a history's result solid. No kind of this system is 36, but drawings from
// elsewhere may carry such items, and they keep their place.
constexpr int kLinkResultItem = 99;
constexpr int kKindResultItem = 36;

// The n-th (from 1) not-erased entity at the other end of a history link, this entity being the maker
// (end 1: a successor) or the other end (end 2: a predecessor).
DrawingEntity* NthHistoryLink(const DrawingEntity* entity, int end, int n) {
    // Only links that pass the test are counted, so n is a rank among live history links and not a
    // position in the list. With an erased entity first, then B and C, n = 2 gives C.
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

// Null, another kind or another class all give null, which lets the walks below test and convert
// in one step.
SolidEntity* AsSolid(DrawingEntity* entity) {
    return entity && entity->Kind() == kSolidKind ? dynamic_cast<SolidEntity*>(entity) : nullptr;
}

DrawingEntity* FindHistoryPredecessor(const DrawingEntity* entity, int n) {
    return NthHistoryLink(entity, 2, n);
}

// Looks at the first predecessor only: if that is not a solid the result is null, even when a
// later one is. FindBaseSolid tries them all.
SolidEntity* FindHistoryPredecessor(const SolidEntity* solid) {
    return AsSolid(FindHistoryPredecessor(solid, 1));
}

// With followSplits, an entity consumed by a live split solid (subtype 205) is answered from the
// split's own links, so the caller gets the n-th piece and not the split itself. There is no
// fallback to the ordinary history in that case: for a split with two live pieces, n = 3 gives
// null.
DrawingEntity* FindHistorySuccessor(const DrawingEntity* entity, int n, bool followSplits) {
    if (followSplits && entity) {
        DrawingEntity* split = nullptr;
        if (FindLinkedTo(entity->links, kLinkSplit, 1, &split) && split && split->Kind() == kSolidKind &&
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

// Steps back through solid predecessors until a solid has none. An entity that is not a solid
// comes back unchanged, and null gives null.
DrawingEntity* FindBaseSolid(DrawingEntity* entity) {
    SolidEntity* solid = AsSolid(entity);
    // A damaged drawing could close a history into a ring: the walk is bounded.
    for (int step = 0; solid && step < kMostSuccessors; ++step) {
        SolidEntity* before = nullptr;
        // Predecessors that are not solids are passed over: if the first is a curve and the second
        // a solid, the walk goes on from the second.
        for (int n = 1; DrawingEntity* p = FindHistoryPredecessor(solid, n); ++n)
            if ((before = AsSolid(p)))
                break;
        if (!before)
            return solid;
        solid = before;
    }
    return solid ? solid : entity;
}

// Climbs first successors to the end of the history. A free successor that is not a solid ends the
// walk and is returned, while an owned one is stepped through without that test. passOwned applies
// the test to the first successor even when it is owned; after that step the normal rule holds
// again.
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

// Null when the walk ends on something other than a solid.
SolidEntity* FindTopSolid(SolidEntity* solid) {
    return AsSolid(FindTopSolid(static_cast<DrawingEntity*>(solid), false));
}

// Appends the successors but not the solid itself, and records reference geometry for each solid
// that lacks it, the starting one included. The list is not emptied first, so entries it already
// held also make the result true.
bool CollectSolidChain(SolidEntity* solid, DynArray* list) {
    if (!solid || !list)
        return false;
    if (!solid->refGeometry)
        solid->RecordReferenceGeometry();
    DrawingEntity* at = solid;
    for (int step = 0; step < kMostSuccessors; ++step) {
        at = FindHistorySuccessor(at, 1, true);
        // Coming back to the starting solid means the history is a ring, and the walk stops before
        // listing it.
        if (!at || at == solid)
            break;
        list->Append(at);
        if (SolidEntity* member = AsSolid(at); member && !member->refGeometry)
            member->RecordReferenceGeometry();
    }
    return list->GetCount() > 0;
}

// The items are delivered through the list; the return value is null on every path. Starting at
// the base solid makes the outcome the same for whichever solid along a simple chain is passed in.
DrawingEntity* CollectResultItems(DrawingEntity* entity, DynArray* list) {
    if (!list)
        return nullptr;
    DrawingEntity* at = FindBaseSolid(entity);
    for (int step = 0; at && step < kMostSuccessors; ++step) {
        for (const EntityLink* node = at->links; node; node = node->next)
            if (node->end == 1 && node->kind == kLinkResultItem && node->other &&
                node->other->Kind() == kKindResultItem && node->other->IsPickable(false))
                list->Append(node->other);
        at = FindHistorySuccessor(at, 1, true);
    }
    return nullptr;
}

// Type 1 searches the face ids, any other type the edge ids. The solid must not be null.
bool ListContainsId(int32_t id, int type, const SolidEntity* solid) {
    const DynArray& ids = type == 1 ? solid->faceIds : solid->edgeIds;
    for (int i = 0; i < ids.GetCount(); ++i)
        if (*static_cast<const int32_t*>(ids.At(i)) == id)
            return true;
    return false;
}

namespace {

// Searches from the base solid upwards, so the earliest solid holding the id wins. At a
// subtraction (subtype 201) that lacks the id, the history of its second kind 50 operand is
// searched before the climb goes on. The caller is passed down unchanged so that the solid that
// started the search is not entered again as an operand, and the depth limit of 32 ends operand
// histories that lead into each other.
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
        // Something other than a solid has no ids to search, but solids may still follow it, so
        // the walk continues.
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

// The result solid hangs on the base solid, so the solids of one history share it. Subtypes 237
// and 53 are returned as they are. With create false, null means there is none yet.
DrawingEntity* GetResultSolid(DrawingEntity* entity, bool create) {
    SolidEntity* solid = AsSolid(entity);
    if (!solid)
        return nullptr;
    if (solid->attributes.subtype == 237 || solid->attributes.subtype == 53)
        return solid;
    DrawingEntity* base = FindBaseSolid(solid);
    DrawingEntity* result = nullptr;
    if (FindLinkedTo(base->links, kLinkResultSolid, 1, &result) && result) {
        // An erased result solid is brought back here, also when create is false.
        result->attributes.erased = kErasedNone;
        return result;
    }
    if (!create)
        return nullptr;
    auto* made = new SolidEntity;
    made->attributes.subtype = 53;
    made->attributes.ownerState = 1;
    DynArray items;
    // The items are gathered into a list before any is moved, because detaching them changes the
    // very link lists this walk reads.
    CollectResultItems(solid, &items);
    delete made->faceList;
    made->faceList = nullptr;
    CreateLink(base, made, kLinkResultSolid, 0, kLinkDependent);
    if (!base->HasNoName()) {
        String name;
        made->SetName(base->GetName(name));
    }
    if (gDrawing)
        gDrawing->AddEntity(made);
    for (int i = 0; i < items.GetCount(); ++i) {
        auto* item = static_cast<DrawingEntity*>(items.At(i));
        DetachAllLinks(item, false, false);
        CreateLink(made, item, kLinkResultItem, 0, kLinkDependent);
    }
    // Rebuilt last, once the name, the drawing entry and the moved items are in place.
    made->Regenerate();
    return made;
}

// Fills the settings from the entity's resolution level and its size. Levels outside 1 to 5 keep
// the normal tolerance of 20, as does a missing gAppState. The result is 1 even for a null entity,
// which gets the defaults.
int16_t GetFacetSettings(DrawingEntity* entity, FacetSettings& settings, int16_t* overrideFlag) {
    settings = FacetSettings{};
    settings.normalTolerance = 20.0;
    int16_t flag = 0;
    if (!entity) {
        if (overrideFlag)
            *overrideFlag = 0;
        return 1;
    }
    // The box starts inside out, so if no extents are added the maximum stays below the minimum
    // and the diagonal d is taken as 0.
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
        // The edge limit follows the size of the entity: a diagonal of 90 gives 2 at level 4 and 9
        // at level 5.
        settings.maxEdgeLength = d / 45;
    } else if (level == 5) {
        settings.gridAspectRatio = 7.0;
        settings.normalTolerance = resolution;
        settings.maxEdgeLength = d * 0.1;
    }
    if (SolidEntity* solid = AsSolid(entity); solid && solid->displayStyle >= 100)
        flag = 1;
    if (entity->Kind() == kSurfaceKind && static_cast<SurfaceEntity*>(entity)->displayStyle >= 100)
        flag = 1;
    // The edge limit survives only for solids and surfaces with a display style of 100 or more;
    // for others 0 replaces the value worked out above.
    if (!flag)
        settings.maxEdgeLength = 0;
    if (overrideFlag)
        *overrideFlag = flag;
    return 1;
}

// --- Result-solid properties, feature sources, holes ---

void CopyResultSolidProperties(DrawingEntity* source, DrawingEntity* target, const int32_t* mask) {
    // The source is asked without creating, and first, so a source with no result solid leaves the
    // target untouched. The target's is created on demand.
    auto* from = AsSolid(GetResultSolid(source, false));
    if (!from || from->attributes.subtype == 237)
        return;
    auto* to = AsSolid(GetResultSolid(target, true));
    if (!to || to->attributes.subtype == 237)
        return;
    // The mask is a sum of 1 for the label, 2 for the mass category and 4 for the density: 6
    // copies the last two and leaves the label. A null mask copies nothing, though the target's
    // result solid has been made by then.
    const int32_t bits = mask ? *mask : 0;
    if ((bits & 1) && !from->HasNoName()) {
        String label;
        source->GetLabel(label);
        target->SetLabel(label);
    }
    if (bits & 2)
        to->SetMassCategory(from->GetMassCategory());
    if (bits & 4)
        to->SetDensity(from->GetDensity());
}

void CopyEntityAttributesOnly(const DrawingEntity* source, DrawingEntity* target) {
    CopyEntityProperties(source, target);
}

// Picks the solid a feature was applied to, by subtype: through a face or edge id the feature
// stores, through the base solid, or, for subtypes not listed, through the first history
// predecessor. Ids are looked up across the whole history, so the answer may lie several steps
// back.
SolidEntity* FindFeatureSourceSolid(SolidEntity* feature) {
    if (!feature)
        return nullptr;
    const int s = feature->attributes.subtype;
    // Key of the first parameter table, with 0 standing for no table.
    auto firstKey = [&]() -> int32_t {
        if (!feature->paramTables || feature->paramTables->GetCount() == 0)
            return 0;
        return static_cast<const SolidParamTable*>(feature->paramTables->At(0))->key;
    };
    // Id 0 means no reference and gives null without a search.
    auto holding = [&](int32_t id, int type) -> SolidEntity* {
        return id != 0 ? FindHistorySolidWithId(feature, id, type) : nullptr;
    };
    if (s == 175 || s == 176 || s == 211 || s == 235)
        return holding(firstKey(), 2);
    if (s == 230 || s == 231 || s == 233 || s == 234 || s == 239) {
        const int32_t key = firstKey();
        // With key 17 the solid holding face 17 is returned; with no key the base solid stands in.
        // A key that no solid holds gives null, not the base.
        return key != 0 ? holding(key, 1) : AsSolid(FindBaseSolid(feature));
    }
    if ((s >= 200 && s <= 202) || (s >= 218 && s <= 220) || s == 232)
        return AsSolid(FindBaseSolid(feature));
    if (s == 236) {
        switch (feature->optionWords[0]) {
        case 1: {
            // Both references are looked up, and the edge in refId1 wins; the face in refId2
            // counts only when no solid holds that edge.
            SolidEntity* found = holding(feature->refId2, 1);
            if (SolidEntity* edge = holding(feature->refId1, 2))
                found = edge;
            return found;
        }
        case 2:
            return holding(feature->refId1, 1);
        case 3:
            return holding(feature->refId1, 2);
        default:
            return nullptr;
        }
    }
    if ((s >= 57 && s <= 65) || (s >= 212 && s <= 215) || s == 221 || s == 225 || s == 243 || s == 244)
        return holding(feature->refId1, 1);
    return FindHistoryPredecessor(feature);
}

// Only subtypes 212 to 214 qualify, and each coordinate is compared by itself to within 1e-6. A
// null solid is simply no match, which FindHoleFrom relies on.
bool IsHoleAtPoint(const SolidEntity* solid, double x, double y, double z) {
    if (!solid || solid->attributes.subtype < 212 || solid->attributes.subtype > 214 ||
        solid->pointCount < 1 || !solid->points)
        return false;
    const Vec3& p = solid->points[0];
    return std::fabs(p.x - x) <= 1e-6 && std::fabs(p.y - y) <= 1e-6 && std::fabs(p.z - z) <= 1e-6;
}

namespace {

// Tests the entity itself, then goes depth first through the solids it is linked from, by links of
// any kind. The depth limit keeps linked rings from recursing without end.
SolidEntity* FindHoleFrom(DrawingEntity* entity, const Vec3& point, int depth) {
    SolidEntity* solid = AsSolid(entity);
    if (IsHoleAtPoint(solid, point.x, point.y, point.z))
        return solid;
    if (!entity || depth > 64)
        return nullptr;
    for (int n = 1;; ++n) {
        DrawingEntity* linked = nullptr;
        if (!FindLinkedFrom(entity->links, kLinkAnyKind, n, &linked) || !linked)
            return nullptr;
        if (SolidEntity* other = AsSolid(linked))
            if (SolidEntity* hole = FindHoleFrom(other, point, depth + 1))
                return hole;
    }
}

} // namespace

SolidEntity* FindHoleAtPoint(DrawingEntity* entity, const Vec3& point) {
    return FindHoleFrom(entity, point, 0);
}

// Mode 2 treats the point as an offset, any other mode as the new position: a hole at (1, 2, 3)
// moved by (0, 0, 5) in mode 2 aims at (1, 2, 8). The target is then picked on the parent's face.
// The hole is not rebuilt here; MoveSolidPoint does that.
int16_t MoveHole(SolidEntity* hole, int mode, const Vec3& point) {
    if (!hole || hole->attributes.subtype < 212 || hole->attributes.subtype > 214 || hole->pointCount < 1)
        return 0;
    const Vec3 target = mode == 2 ? hole->points[0] + point : point;
    DrawingEntity* parent = nullptr;
    if (!FindLinkedFrom(hole->links, 55, 1, &parent) || !parent)
        return 0;
    int32_t faceId = -1;
    Vec3 onFace;
    double u = 0, v = 0;
    // Nothing in the hole is written until the pick succeeds, so a failed move leaves the face id,
    // parameters and point matching each other.
    if (!PickEntityFace(parent, target, onFace, &u, &v, &faceId))
        return 0;
    hole->refId1 = faceId;
    hole->paramValues[5] = u;
    hole->paramValues[6] = v;
    // The picked point is stored, not the requested one, which keeps the hole on its face.
    hole->points[0] = onFace;
    return 1;
}

int16_t DrawBodyWireframe(DrawingEntity* entity) {
    if (gAppState)
        gAppState->wireframeState = 1;
    AcisDrawEntity(AcisGetEntity(entity), entity);
    return 1;
}

void HighlightSubEntity(DrawingEntity* entity, int32_t id) {
    AcisHighlightSubEntity(id, entity, 1);
}

int32_t FacetEntityWithSettings(DrawingEntity* entity, const FacetSettings& settings, int16_t mode,
                                int16_t grid) {
    return AcisFacetEntity(entity, settings, mode, grid);
}

int16_t PickEntityFace(DrawingEntity* entity, const Vec3& point, Vec3& out, double* u, double* v,
                       int32_t* faceId) {
    return AcisPickEntity(entity, point, out, u, v, faceId);
}

int16_t MoveSolidPoint(SolidEntity* solid, int mode, int index, const Vec3& point) {
    if (!solid)
        return 0;
    // The entity to rebuild is the solid unless the point turns out to belong to a hole, which is
    // then moved and rebuilt in its place. An index out of range moves nothing but still redraws
    // and rebuilds the solid.
    DrawingEntity* rebuilt = solid;
    if (index >= 0 && index < solid->pointCount && solid->points) {
        // The search starts at the solid itself, so a hole passed in directly is also moved
        // through MoveHole.
        if (SolidEntity* hole = FindHoleAtPoint(solid, solid->points[index])) {
            MoveHole(hole, mode, point);
            rebuilt = hole;
        } else if (mode == 1) {
            solid->points[index] = point;
        } else if (mode == 2) {
            solid->points[index] = solid->points[index] + point;
        }
    }
    rebuilt->Display(0);
    rebuilt->Regenerate();
    rebuilt->Display(1);
    return 1;
}

// Compares the faces' thicknesses exactly. Thicknesses 2, 0, 2 give false and 2, 0, 3 give true.
bool ShellHasVaryingThickness(SolidEntity* solid) {
    if (!solid || !solid->paramTables || solid->faceIds.GetCount() == 0)
        return false;
    double first = 0;
    for (int i = 0; i < solid->faceIds.GetCount(); ++i) {
        const int32_t id = *static_cast<const int32_t*>(solid->faceIds.At(i));
        double thickness = 0;
        int16_t flag = 0;
        // A face without parameters of its own takes the shell's general thickness.
        if (!GetShellFaceParams(solid, id, &thickness, &flag))
            thickness = solid->paramValues[0];
        // Zero also marks that no reference thickness has been found yet, so zero faces must be
        // skipped before the comparison.
        if (flag || thickness == 0)
            continue;
        if (first == 0)
            first = thickness;
        else if (thickness != first)
            return true;
    }
    return false;
}

// On failure the result is 0 and out holds null; on success the new mesh belongs to the caller.
// The entity must already have facets, since none are made here.
int16_t MakeMeshFromFacets(DrawingEntity* entity, MeshEntity** out) {
    if (!out)
        return 0;
    *out = nullptr;
    FaceListClass* list = entity && (entity->Kind() == kSolidKind || entity->Kind() == kSurfaceKind)
                              ? FaceListOf(entity)
                              : nullptr;
    if (!list)
        return 0;
    int32_t points = 0, facets = 0, normals = 0;
    Vec3f *flatPoints = nullptr, *flatNormals = nullptr;
    int32_t* flatFacets = nullptr;
    list->CopyFacets(&points, &facets, &normals, &flatPoints, &flatNormals, &flatFacets);
    if (facets < 1 || !flatPoints || !flatNormals || !flatFacets)
        return 0;
    auto* mesh = new MeshEntity;
    // The typed null picks the double overload and passes only a count; the points and normals are
    // copied in below as Vec3f. The facets are passed with their data at once.
    mesh->SetPoints(static_cast<const double*>(nullptr), points);
    mesh->SetNormals(static_cast<const double*>(nullptr), normals);
    mesh->SetFacets(flatFacets, facets);
    // The copies below write straight into these arrays, so they must exist first.
    if (!mesh->meshPoints || !mesh->normals || !mesh->facets) {
        delete mesh;
        return 0;
    }
    std::memcpy(mesh->meshPoints, flatPoints, size_t(points) * sizeof(Vec3f));
    std::memcpy(mesh->normals, flatNormals, size_t(normals) * sizeof(Vec3f));
    *out = mesh;
    return 1;
}

// The five values are, in order, grid aspect ratio, surface tolerance, normal tolerance, longest
// edge and triangulation, the last also choosing the grid argument. A solid without a face list is
// given one, whereas a surface without one gives 0. A positive result of the faceting is reduced
// to 1.
int16_t FacetEntityWithParameters(DrawingEntity* entity, const double parameters[5]) {
    if (!entity || !parameters || (entity->Kind() != kSolidKind && entity->Kind() != kSurfaceKind))
        return 0;
    if (entity->Kind() == kSolidKind) {
        auto* solid = static_cast<SolidEntity*>(entity);
        if (!solid->faceList)
            solid->faceList = new FaceListClass;
    }
    if (!FaceListOf(entity))
        return 0;
    FacetSettings settings;
    settings.gridAspectRatio = parameters[0];
    settings.surfaceTolerance = parameters[1];
    settings.normalTolerance = parameters[2];
    settings.maxEdgeLength = parameters[3];
    settings.triangulate = parameters[4];
    return AcisFacetEntity(entity, settings, 0, settings.triangulate != 0 ? 1 : 0) > 0 ? 1 : 0;
}

// The copy is handed out before its body is made, so the caller holds a solid even when the result
// is 0 and must look at the result before using its body. It is not added to the drawing here.
int16_t MakePlainSolidCopy(DrawingEntity* entity, SolidEntity** out) {
    if (!out)
        return 0;
    auto* copy = new SolidEntity;
    copy->attributes.subtype = 16;
    *out = copy;
    if (!AcisCleanBody(entity, copy, 0) || !copy->body)
        return 0;
    return copy->Regenerate();
}
