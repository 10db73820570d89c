// Typed two-way links between entities: each link is a pair of nodes, one in each entity's chain.
// The maker (end 1) is an input of the other entity, which follows it through regeneration.
#pragma once

#include <cstdint>

class DrawingEntity;
class DynArray;

// Link kinds this subsystem gives meaning to.
constexpr int kLinkGroupMember = 34;  // member -> group, flags 3
constexpr int kLinkFeature = 52;      // entity -> feature solid
constexpr int kLinkBodyCurve = 65;    // body -> kernel NURB curve of subtype 1
constexpr int kLinkCopy = 66;         // source -> transformed copy
constexpr int kLinkAuxView = 91;      // aux view -> member
constexpr int kLinkAuxMember = 93;    // aux view -> member
constexpr int kLinkConstraint = 96;   // part -> assembly constraint
constexpr int kLinkResultSolid = 105; // entity -> result solid
constexpr int kLinkAnyKind = 255;     // search wildcard
constexpr int kLinkAnyNotOwned = 254; // search wildcard that skips flags 4

// Link flags.
constexpr int kLinkDependent = 1; // the other end dies with its maker
constexpr int kLinkPlain = 2;
constexpr int kLinkMembership = 3;
constexpr int kLinkOwned = 4; // ownership in a feature chain

struct EntityLink {
    uint8_t kind = 0;
    uint8_t end = 0; // 1 this entity made the link, 2 the other one did
    uint8_t flags = kLinkDependent;
    int16_t ordinal = 0; // number of the link among the maker's links
    DrawingEntity* other = nullptr;
    int32_t otherId = 0;
    int16_t payloadSize = 0;
    uint8_t* payload = nullptr; // owned
    EntityLink* next = nullptr;
};

using LinkVisitor = int (*)(DrawingEntity* other, void* data);

// Two nodes, end 1 in the maker's chain and end 2 in the other's; ordinal 0 takes the maker's next free
// ordinal. Nothing for null or identical entities.
bool CreateLink(DrawingEntity* maker, DrawingEntity* other, int kind, int ordinal, int flags);
// One end-1 node without a partner.
EntityLink* AddLinkNode(DrawingEntity* entity, DrawingEntity* other, int ordinal, int kind);
// Copies over the target, duplicating the payload and clearing the target's next.
void CopyLinkNode(const EntityLink* source, EntityLink* target);
EntityLink* FindLinkNode(const DrawingEntity* other, const DrawingEntity* entity, int kind);
EntityLink* FindLinkNodeTo(const DrawingEntity* entity, const DrawingEntity* other);
int16_t RemoveLinkTo(const DrawingEntity* other, DrawingEntity* entity);
void RemoveLinkNode(DrawingEntity* entity, EntityLink* node);
// Takes the node out of the chain and hands it to the caller.
void UnchainLinkNode(DrawingEntity* entity, EntityLink* node);
// Removes every node between the two, whatever its kind.
void UnlinkPair(DrawingEntity* a, DrawingEntity* b);
void SetLinkNodeOther(DrawingEntity* entity, EntityLink* node);
// Overwrites the node with the template (keeping its place), pointing at the entity, with the kind of
// kindSource when given.
void RewriteLinkNode(DrawingEntity* entity, EntityLink* node, const EntityLink* templ,
                     const EntityLink* kindSource);
void FreeLinkNode(EntityLink* node);

// The n-th (from 1) entity this chain's owner made a link to, or that made a link to it.
int16_t FindLinkedTo(const EntityLink* chain, int kind, int n, DrawingEntity** out);
int16_t FindLinkedFrom(const EntityLink* chain, int kind, int n, DrawingEntity** out);
void ForEachLinkedTo(const EntityLink* chain, int kind, LinkVisitor visit, void* data);
void ForEachLinkedFrom(const DrawingEntity* entity, int kind, LinkVisitor visit, void* data);
int16_t FindOwner(const DrawingEntity* entity, int n, DrawingEntity** out);
int16_t FindOwnedPart(const DrawingEntity* entity, int n, DrawingEntity** out, bool throughFeature);
int32_t CountLinks(const DrawingEntity* entity, bool skipErased);

// Redraws the entities the entity made dependent links to (flags 1 or 4) that are still shown, after the
// entity went away or changed under them.
void RefreshLinkedEntities(DrawingEntity* entity);
// Removes every link of the entity; dependents (flags 1 or 4) are detached with it.
void DetachAllLinks(DrawingEntity* entity, bool withUndo, bool resetMade);
// Deletes (erases) every dependent, recursively; with throughOwners also the owner chain.
void DeleteDependents(DrawingEntity* entity, bool withUndo, bool throughOwners);
// Points every link at `old` to `replacement`, which takes over old's chain.
int16_t ReplaceLinkTarget(DrawingEntity* old, DrawingEntity* replacement);
// The owner's current targets of `kind` are replaced one for one by the new entities (added to the
// drawing); surplus new ones are linked from the owner, surplus old ones lose their dependents and links.
void ReplaceDerivedEntities(DrawingEntity* owner, const DynArray* newEntities, int kind);
// Each old curve hands its links to its matching new curve; unmatched new curves are linked from the owner.
// copyMode 1 copies the old properties, 2 only the layer.
void ReplaceDerivedEntitiesByMatch(const DynArray* oldEntities, const DynArray* newEntities,
                                   DrawingEntity* owner, int copyMode, int kind);
// The generated members of a view or owner replaced by the new entities, keeping each member whose match
// (by source-edge id, else equal geometry) is found: mode 1 copies the old display properties, 2 the layer.
inline void ReplaceGeneratedSet(const DynArray* oldMembers, const DynArray* newEntities, DrawingEntity* view,
                                int mode, int kind) {
    ReplaceDerivedEntitiesByMatch(oldMembers, newEntities, view, mode, kind);
}
// Takes the entity out of its owner's feature chain, its owner then owning its owned part; 2 when it owned
// nothing, 1 done, 0 when an expected node is missing.
int16_t RemoveFromOwnerChain(DrawingEntity* entity);
// Moves the entity behind `after` in the ownership chain; 0 when neither it nor `after` owns a part.
int16_t MoveInOwnerChain(DrawingEntity* entity, DrawingEntity* after);
// Selects the entity and every entity it was made from, each once.
void SelectWithInputs(DrawingEntity* entity);
// An entity made from others stops being so: a solid becomes plain, a surface plain.
void ResetMadeSubtype(DrawingEntity* entity);
