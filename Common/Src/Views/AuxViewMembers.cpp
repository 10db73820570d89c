// Membership of entities in the auxiliary view being edited.
#include "Model/EntityKinds.h"
#include "Views/AuxView.h"

#include "Model/AppState.h"
#include "Model/DrawingEntity.h"
#include "Model/EntityLink.h"

namespace {

// Callback for walking a group's links; id must point to an int32_t that outlives the walk.
int GiveViewId(DrawingEntity* member, void* id) {
    member->attributes.auxViewId = *static_cast<int32_t*>(id);
    return 1; // on to the next member
}

} // namespace

bool AttachToActiveAuxView(DrawingEntity* entity) {
    DrawingEntity* view = gAppState ? gAppState->activeAuxView : nullptr;
    if (!view || !entity || entity->attributes.kind == kAuxViewKind)
        return false;
    // The id and the link are set together, because other code finds members by either one.
    int32_t id = view->attributes.entityId;
    entity->attributes.auxViewId = id;
    CreateLink(view, entity, kLinkAuxMember, 0, kLinkDependent);
    // Group members get the id alone and stay reachable through their group.
    if (entity->attributes.kind == kGroupKind)
        ForEachLinkedFrom(entity, kLinkGroupMember, GiveViewId, &id);
    return true;
}
