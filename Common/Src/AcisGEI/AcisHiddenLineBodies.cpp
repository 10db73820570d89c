// The kernel bodies of hidden-line views: gathered from entities or from the drawing, mesh triangles made
// into view-facing sheets, and render colours kept across a run.
#include "AcisGEI/AcisHiddenLineBodies.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisCrv.h"
#include "AcisGEI/AcisPolygonBodies.h"
#include "AcisGEI/AcisSave.h"
#include "Foundation/DynArray.h"
#include "Foundation/Geometry.h"
#include "Foundation/Vec3.h"
#include "Model/DrawingEntity.h"
#include "Model/DrawingExtents.h"
#include "Model/EntityKinds.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidHistory.h"
#include "Views/ViewRecord.h"

#include "Kernel/Api.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace {

constexpr int kSubtypeResultStandIn = 53;

// The innermost living keeper, or null outside a run. Each keeper remembers the one before it in
// outer_, so keepers must end in the reverse order of their creation, as scoped objects do.
RenderColourKeeper* gRunningKeeper = nullptr;

void AddMeshTriangles(ViewRecord* view, DrawingEntity* mesh, ENTITY_LIST& bodies, ENTITY_LIST& temporary) {
    // A triangle that cannot be made is skipped; the rest still count.
    ForEachMeshTriangle(mesh, [&](const Vec3f& a, const Vec3f& b, const Vec3f& c) {
        AcisAddViewFacingTriangle(view, a, b, c, bodies, temporary);
        return true;
    });
}

struct MemberCollection {
    DynArray* members;
};

int CollectSolidOrSurfaceMember(DrawingEntity* member, void* data) {
    if (!member)
        return 1;
    const int kind = member->Kind();
    if (kind == kSolidKind || kind == kSurfaceKind)
        static_cast<MemberCollection*>(data)->members->Append(member);
    return 1;
}

} // namespace

// One part's state before the run. `found` false means that it had no colour of its own, so
// `colour` has no meaning then. The entity is not owned and must still exist when the keeper ends.
struct RenderColourKeeper::Saved {
    ENTITY* entity;
    bool found;
    rgb_color colour;
};

RenderColourKeeper::RenderColourKeeper() : outer_(gRunningKeeper) {
    gRunningKeeper = this;
}

RenderColourKeeper::~RenderColourKeeper() {
    // Going backwards means that if a part was recorded twice, its earliest record is applied last
    // and wins.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
        if (it->found) {
            api_rh_set_entity_rgb(it->entity, it->colour);
            continue;
        }
        // The run gave a colour where there was none: take that colour away again.
        for (ATTRIB* a = it->entity->attrib(); a;) {
            // Taken before lose(), which removes the attribute from the entity, after which its
            // link can no longer be followed.
            ATTRIB* next = a->next();
            if (std::strcmp(a->type_name(), "rgb") == 0)
                a->lose();
            a = next;
        }
    }
    gRunningKeeper = outer_;
}

// Does nothing without a running keeper. The first call for a body is the one that counts: an
// entity given both directly and through a group comes here again after it was coloured, and
// recording it then would save the run's colour as the original. Bodies made for the run must not
// be passed in, since they are deleted before the keeper writes to its parts.
void KeepRenderColours(ENTITY* body) {
    RenderColourKeeper* keeper = gRunningKeeper;
    if (!keeper || !body ||
        std::find(keeper->bodies_.begin(), keeper->bodies_.end(), body) != keeper->bodies_.end())
        return;
    keeper->bodies_.push_back(body);
    ENTITY_LIST parts;
    parts.add(body);
    api_get_faces(body, parts);
    api_get_edges(body, parts);
    for (int i = 0; i < parts.count(); ++i) {
        RenderColourKeeper::Saved saved{parts[i], false, rgb_color()};
        logical found = 0;
        // The 0 asks for the part's own colour only. With inheritance, an uncoloured edge would be
        // saved with its body's colour and be given that colour for good on restoring.
        if (api_rh_get_entity_rgb(parts[i], saved.colour, 0, found).ok())
            saved.found = found != 0;
        keeper->saved_.push_back(saved);
    }
}

void AcisCollectHiddenLineBodies(ViewRecord* view, DynArray* entities, ENTITY_LIST& bodies,
                                 ENTITY_LIST& temporary, DynArray* programEntities) {
    AcisCollectEntityBodies(view, entities, bodies, temporary, programEntities);
    AcisCollectGroupBodies(view, entities, bodies, temporary, programEntities);
}

void AcisCollectEntityBodies(ViewRecord* view, DynArray* entities, ENTITY_LIST& bodies,
                             ENTITY_LIST& temporary, DynArray* programEntities) {
    // Only this branch fills programEntities, and it does so even for an entity that has no body.
    // Groups are not opened here.
    if (!entities) {
        DynArray work;
        CollectDisplayedSolidsAndSurfaces(&work);
        AcisCollectBodiesOfEntities(&work, bodies, &temporary);
        for (int i = 0; i < work.GetCount(); ++i) {
            DrawingEntity* entity = EntityAt(&work, i);
            // Each body shows in its entity's colour, as given entities' bodies do; the run's keeper puts
            // the body's own colours back afterwards.
            ENTITY* body = AcisGetEntity(entity);
            if (is_BODY(body)) {
                KeepRenderColours(body);
                AcisSetEntityColour(entity, body);
            }
            if (programEntities)
                programEntities->Append(entity);
        }
        return;
    }
    // Lasts for one call only. Within it, a mesh given twice would otherwise have a second set of
    // triangle bodies made. A solid that comes back in the later call for its group is caught by
    // ENTITY_LIST::add, which ignores entities it already holds.
    std::set<DrawingEntity*> seen;
    for (int i = 0; i < entities->GetCount(); ++i) {
        DrawingEntity* entity = EntityAt(entities, i);
        if (!entity || !seen.insert(entity).second)
            continue;
        ENTITY* kernelEntity = AcisGetEntity(entity);
        DrawingEntity* colourSource = nullptr;
        DrawingEntity* linked = nullptr;
        if (entity->Kind() == kSolidKind && entity->attributes.subtype == kSubtypeResultStandIn &&
            FindLinkedFrom(entity->links, kLinkResultSolid, 1, &linked) && linked) {
            DrawingEntity* top = FindTopSolid(linked, false);
            if (top && top->Kind() == kSolidKind) {
                kernelEntity = AcisGetEntity(top);
                colourSource = top;
            }
        } else if (kernelEntity) {
            KeepRenderColours(kernelEntity);
            AcisSetEntityColour(entity, kernelEntity);
        }
        if (is_BODY(kernelEntity)) {
            bodies.add(kernelEntity);
            if (colourSource) {
                // Delayed until here because the body coloured is the top solid's, which was not
                // known when the ordinary branch was passed over.
                KeepRenderColours(kernelEntity);
                AcisSetEntityColour(colourSource, kernelEntity);
            }
        }
        if (entity->Kind() == kMeshKind)
            AddMeshTriangles(view, entity, bodies, temporary);
    }
}

void AcisCollectGroupBodies(ViewRecord* view, DynArray* entities, ENTITY_LIST& bodies, ENTITY_LIST& temporary,
                            DynArray* programEntities) {
    if (!entities)
        return;
    for (int i = 0; i < entities->GetCount(); ++i) {
        DrawingEntity* group = EntityAt(entities, i);
        if (!group || group->Kind() != kGroupKind)
            continue;
        DynArray members;
        MemberCollection collection{&members};
        ForEachLinkedFrom(group, kLinkGroupMember, CollectSolidOrSurfaceMember, &collection);
        // The address of `members` is never null, so a group without solids or surfaces adds
        // nothing. A null array would mean the whole drawing instead.
        AcisCollectEntityBodies(view, &members, bodies, temporary, programEntities);
    }
}

void CollectDisplayedSolidsAndSurfaces(DynArray* out) {
    if (!out)
        return;
    for (EntityListNode* node = gDrawing ? gDrawing->head : nullptr; node; node = node->next) {
        DrawingEntity* entity = node->entity;
        if (!entity || !IsDrawableEntity(entity))
            continue;
        const int kind = entity->Kind();
        if (kind == kSolidKind || kind == kSurfaceKind)
            out->Append(entity);
    }
}

// Wires go into `bodies` beside the real bodies, and `temporary` is what tells them apart. A
// caller that passes null has to find and release them itself. An iso-curve that yields no wire is
// skipped.
void AcisCollectBodiesOfEntities(DynArray* entities, ENTITY_LIST& bodies, ENTITY_LIST* temporary) {
    for (int i = 0; entities && i < entities->GetCount(); ++i) {
        DrawingEntity* entity = EntityAt(entities, i);
        if (!entity)
            continue;
        if (auto* solid = entity->Kind() == kSolidKind ? dynamic_cast<SolidEntity*>(entity) : nullptr) {
            // As the body is fetched only afterwards, the list receives the one EnsureBody leaves.
            solid->EnsureBody();
            ENTITY* body = AcisGetEntity(solid);
            if (is_BODY(body))
                bodies.add(body);
            for (int c = 0; c < solid->isoCurves.GetCount(); ++c) {
                auto* slot = static_cast<DrawingEntity**>(solid->isoCurves.At(c));
                BODY* wire = nullptr;
                if (slot && *slot && AcisMakeWire(*slot, &wire) && wire) {
                    bodies.add(wire);
                    // The wire is made for this run only; the caller releases it with the triangles.
                    if (temporary)
                        temporary->add(wire);
                }
            }
        } else if (entity->Kind() == kSurfaceKind) {
            ENTITY* body = AcisGetEntity(entity);
            if (is_BODY(body))
                bodies.add(body);
        }
    }
}

void AcisAddViewFacingTriangle(ViewRecord* view, const Vec3f& p0, const Vec3f& p1, const Vec3f& p2,
                               ENTITY_LIST& bodies, ENTITY_LIST& temporary) {
    Vec3 n;
    PlaneNormalFrom3Points(n, Vec3{p0.x, p0.y, p0.z}, Vec3{p1.x, p1.y, p1.z}, Vec3{p2.x, p2.y, p2.z});
    // Without a view the triangle is turned as if seen along the z axis.
    const Vec3 viewNormal = view ? view->viewNormal : Vec3{0, 0, 1};
    const double along = n.x * viewNormal.x + n.y * viewNormal.y + n.z * viewNormal.z;
    // Reversing the corners flips the face normal. With n = (0, 0, 1) and a view normal of (0, 0,
    // 1), `along` is 1 and the corners go in as p2, p1, p0, so the face points to -z. A triangle
    // seen edge-on gives 0 and keeps its order.
    BODY* body = along > 0 ? AcisBodyFromTriangle(p2, p1, p0) : AcisBodyFromTriangle(p0, p1, p2);
    if (!body)
        return;
    bodies.add(body);
    // Listed before the conversion below, so the caller deletes the body whatever that call
    // returns.
    temporary.add(body);
    api_body_to_2d(body);
}

int16_t AcisReturnFalse() {
    return 0;
}
