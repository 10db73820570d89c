// Links: pairs of nodes, ordinals, searches, removal, detaching and deleting dependents, retargeting.
#include "Model/EntityLink.h"

#include "Foundation/DynArray.h"

#include "TestEntity.h"

#include <gtest/gtest.h>

namespace {

// Checks that links between entities stay whole while they are made, searched, removed and moved.
// A link is a pair of nodes, one in the chain of either entity, with ends 1 and 2, so an operation
// on one entity must also mend the chain of its partner. The tests build small graphs with
// CreateLink, apply one operation, and then look at single nodes, at chain lengths through
// CountNodes, or at the whole graph through ChainsAreConsistent, which goes over the entities in
// the fixture's log.
int CountNodes(const DrawingEntity* entity) {
    int n = 0;
    for (const EntityLink* node = entity->links; node; node = node->next)
        ++n;
    return n;
}

// Every node has a partner in the other chain with the same kind, ordinal and flags, opposite end.
bool ChainsAreConsistent(const std::vector<TestEntity*>& entities) {
    for (const TestEntity* e : entities) {
        for (const EntityLink* node = e->links; node; node = node->next) {
            if (!node->other)
                return false;
            bool found = false;
            for (const EntityLink* p = node->other->links; p && !found; p = p->next)
                found = p->other == e && p->kind == node->kind && p->ordinal == node->ordinal &&
                        p->flags == node->flags && p->end == 3 - node->end;
            if (!found)
                return false;
        }
    }
    return true;
}

} // namespace

TEST(EntityLink, CreateMakesPairWithOrdinals) {
    DrawingFixture drawing;
    TestEntity* a = drawing.Add();
    TestEntity* b = drawing.Add();
    TestEntity* c = drawing.Add();
    // A link to itself or to null is refused before any node is made, so the chain stays empty.
    EXPECT_FALSE(CreateLink(a, a, 66, 0, 1));
    EXPECT_FALSE(CreateLink(a, nullptr, 66, 0, 1));
    EXPECT_EQ(a->links, nullptr);
    ASSERT_TRUE(CreateLink(a, b, 66, 0, 1));
    ASSERT_TRUE(CreateLink(a, c, 34, 0, 3));
    EXPECT_EQ(a->links->end, 1);
    EXPECT_EQ(a->links->ordinal, 0);
    // Ordinals count the links an entity makes: the one to b gets 0, the one to c gets 1, although
    // their kinds differ.
    EXPECT_EQ(a->links->next->ordinal, 1);
    EXPECT_EQ(a->links->otherId, b->attributes.entityId);
    EXPECT_EQ(b->links->end, 2);
    EXPECT_EQ(b->links->other, a);
    EXPECT_EQ(c->links->flags, 3);
    EXPECT_TRUE(ChainsAreConsistent(drawing.log));
}

TEST(EntityLink, Searches) {
    DrawingFixture drawing;
    TestEntity* maker = drawing.Add();
    TestEntity* owner = drawing.Add();
    TestEntity* target = drawing.Add();
    TestEntity* other = drawing.Add();
    // The order of these three calls is the order of target's chain: owner with 82, maker with 66,
    // other with 93. The searches below count matches along it.
    CreateLink(owner, target, 82, 0, kLinkOwned);
    CreateLink(maker, target, 66, 0, 1);
    CreateLink(target, other, 93, 0, 1);
    DrawingEntity* out = nullptr;
    // Kind 255 matches any kind, so the first incoming node wins, and that is the owner's.
    EXPECT_TRUE(FindLinkedFrom(target->links, 255, 1, &out));
    EXPECT_EQ(out, owner);
    // Wildcard 254 skips the ownership node.
    EXPECT_TRUE(FindLinkedFrom(target->links, 254, 1, &out));
    EXPECT_EQ(out, maker);
    // Past the ownership node there is one incoming link only, the maker's. A failed search also
    // sets the result to null, so an old answer cannot be taken for a new one.
    EXPECT_FALSE(FindLinkedFrom(target->links, 254, 2, &out));
    EXPECT_EQ(out, nullptr);
    EXPECT_TRUE(FindLinkedTo(target->links, 93, 1, &out));
    EXPECT_EQ(out, other);
    EXPECT_TRUE(FindOwner(target, 1, &out));
    EXPECT_EQ(out, owner);
    EXPECT_TRUE(FindOwnedPart(owner, 1, &out, false));
    EXPECT_EQ(out, target);
    // The link stays in place, but an erased part no longer counts as owned: CountLinks with true
    // skips it and gives 0, with false it still gives 1.
    target->attributes.erased = kErasedUndoable;
    EXPECT_FALSE(FindOwnedPart(owner, 1, &out, false));
    EXPECT_EQ(CountLinks(owner, true), 0);
    EXPECT_EQ(CountLinks(owner, false), 1);
    EXPECT_EQ(FindLinkNode(maker, target, 66), target->links->next);
    EXPECT_EQ(FindLinkNode(maker, target, 67), nullptr);
    EXPECT_EQ(FindLinkNodeTo(target, nullptr), nullptr);
}

TEST(EntityLink, ForEachStopsWhenVisitorAnswersZero) {
    DrawingFixture drawing;
    TestEntity* maker = drawing.Add();
    for (int i = 0; i < 3; ++i)
        CreateLink(maker, drawing.Add(), 66, 0, 1);
    int visits = 0;
    ForEachLinkedTo(
        maker->links, 255,
        [](DrawingEntity*, void* data) {
            ++*static_cast<int*>(data);
            return *static_cast<int*>(data) < 2 ? 1 : 0;
        },
        &visits);
    EXPECT_EQ(visits, 2);
}

TEST(EntityLink, UnlinkPairRemovesEveryKind) {
    DrawingFixture drawing;
    TestEntity* a = drawing.Add();
    TestEntity* b = drawing.Add();
    TestEntity* c = drawing.Add();
    CreateLink(a, b, 66, 0, 1);
    CreateLink(b, a, 34, 0, 3);
    CreateLink(a, c, 66, 0, 1);
    // The pair has a link in either direction, of kinds 66 and 34; both go, and the link from a to
    // c stays on both sides.
    UnlinkPair(a, b);
    EXPECT_EQ(CountNodes(a), 1);
    EXPECT_EQ(CountNodes(b), 0);
    EXPECT_EQ(CountNodes(c), 1);
}

TEST(EntityLink, CopyAndRewriteDuplicatePayload) {
    DrawingFixture drawing;
    TestEntity* a = drawing.Add();
    TestEntity* b = drawing.Add();
    TestEntity* c = drawing.Add();
    CreateLink(a, b, 66, 0, 1);
    EntityLink* node = a->links;
    // The payload is a heap array owned by the node.
    node->payload = new uint8_t[4]{1, 2, 3, 4};
    node->payloadSize = 4;
    EntityLink copy;
    CopyLinkNode(node, &copy);
    // The bytes are duplicated, not shared; otherwise the delete below would free the node's own
    // array.
    EXPECT_NE(copy.payload, node->payload);
    EXPECT_EQ(copy.payload[3], 4);
    EXPECT_EQ(copy.next, nullptr);
    delete[] copy.payload;
    // AddLinkNode makes a single node in a's chain and no partner in c, which is why it is removed
    // by hand further down.
    EntityLink* kindSource = AddLinkNode(a, c, 5, 34);
    RewriteLinkNode(c, node, node, nullptr); // itself: nothing
    EntityLink templ;
    templ.kind = 90;
    templ.end = 1;
    RewriteLinkNode(c, node, &templ, kindSource);
    EXPECT_EQ(node->other, c);
    // The last argument decides the kind: 34 from kindSource, not 90 from the template.
    EXPECT_EQ(node->kind, 34);
    // Rewriting changes the contents but not the place in the chain, so kindSource still follows.
    EXPECT_EQ(node->next, kindSource);
    RemoveLinkNode(a, kindSource);
    RemoveLinkNode(a, node);
    RemoveLinkTo(a, b);
    EXPECT_EQ(a->links, nullptr);
}

TEST(EntityLink, DetachTakesDependentsAlong) {
    DrawingFixture drawing;
    TestEntity* source = drawing.Add();
    TestEntity* copy = drawing.Add();
    TestEntity* copyOfCopy = drawing.Add();
    TestEntity* friendOfCopy = drawing.Add();
    CreateLink(source, copy, 66, 0, 1);
    CreateLink(copy, copyOfCopy, 66, 0, 1);
    CreateLink(copy, friendOfCopy, 40, 0, 2);
    // Starting at source, flags 1 lead to copy and from there to copyOfCopy. The link to
    // friendOfCopy has flags 2 and is not followed further, but it goes because copy loses all its
    // links.
    DetachAllLinks(source, false, false);
    // The dependent is detached too (all its links), so its own links go with it.
    for (TestEntity* e : drawing.log)
        EXPECT_EQ(e->links, nullptr);
}

TEST(EntityLink, DetachLeavesPlainPartnersConsistent) {
    DrawingFixture drawing;
    TestEntity* a = drawing.Add();
    TestEntity* b = drawing.Add();
    TestEntity* c = drawing.Add();
    CreateLink(a, b, 40, 0, 2);
    CreateLink(c, a, 66, 0, 1);
    CreateLink(b, c, 41, 0, 2);
    // Here a makes a plain link to b and is itself the dependent of c. Neither partner depends on
    // a, so both lose just their link to it and keep the one between themselves.
    DetachAllLinks(a, false, false);
    EXPECT_EQ(a->links, nullptr);
    EXPECT_EQ(CountNodes(b), 1);
    EXPECT_EQ(CountNodes(c), 1);
    EXPECT_TRUE(ChainsAreConsistent(drawing.log));
}

TEST(EntityLink, DetachedGroupMemberReturnsToItsGroup) {
    DrawingFixture drawing;
    TestEntity* auxView = drawing.Add(31);
    TestEntity* group = drawing.Add(22);
    TestEntity* member = drawing.Add();
    member->attributes.ownerState = 2;
    CreateLink(member, group, kLinkGroupMember, 0, kLinkMembership);
    CreateLink(auxView, member, kLinkAuxMember, 0, kLinkDependent);
    // The member depends on auxView and is detached with it, which would normally cost it all its
    // links. The membership in the group must be there again afterwards with the same kind and
    // flags.
    DetachAllLinks(auxView, false, false);
    EXPECT_EQ(auxView->links, nullptr);
    ASSERT_EQ(CountNodes(member), 1);
    EXPECT_EQ(member->links->kind, kLinkGroupMember);
    EXPECT_EQ(member->links->flags, kLinkMembership);
    EXPECT_EQ(member->links->other, group);
    EXPECT_TRUE(ChainsAreConsistent(drawing.log));
}

TEST(EntityLink, DetachSurvivesCyclesAndDanglingNodes) {
    DrawingFixture drawing;
    TestEntity* a = drawing.Add();
    TestEntity* b = drawing.Add();
    TestEntity* c = drawing.Add();
    CreateLink(a, b, 66, 0, 1);
    CreateLink(b, c, 66, 0, 1);
    // Closes a ring from a through b and c back to a, so a walk that follows dependents without
    // noting where it has been would not end.
    CreateLink(c, a, 66, 0, 4);
    AddLinkNode(a, nullptr, 0, 66); // a node whose other is gone
    AddLinkNode(b, a, 0, 66);       // a node without partner
    EntityLink* self = AddLinkNode(c, nullptr, 0, 66);
    SetLinkNodeOther(c, self); // a self link
    // Besides the ring, the walk meets a null other, a node that has no counterpart, and an entity
    // linked to itself. Each chain must still end up empty.
    DetachAllLinks(a, false, false);
    for (TestEntity* e : drawing.log)
        EXPECT_EQ(e->links, nullptr);
}

TEST(EntityLink, DestroyingAnEntityDetachesIt) {
    DrawingFixture drawing;
    TestEntity* a = drawing.Add();
    auto* b = new TestEntity;
    CreateLink(a, b, 40, 0, 2);
    CreateLink(b, a, 41, 0, 2);
    // b is not in the drawing, so the test deletes it itself. Links in both directions must leave
    // a's chain, or a would keep pointers to freed memory.
    delete b;
    EXPECT_EQ(a->links, nullptr);
}

TEST(EntityLink, DependentsDieWithMakerForFlagsOneAndFour) {
    struct Case {
        int flags;
        bool dies;
    } cases[] = {{1, true}, {4, true}, {2, false}, {3, false}};
    for (const Case& c : cases) {
        DrawingFixture drawing;
        TestEntity* maker = drawing.Add();
        TestEntity* dependent = drawing.Add();
        TestEntity* second = drawing.Add();
        CreateLink(maker, dependent, 66, 0, c.flags);
        // This link always has flags 1, so second shares the fate of dependent: it is reached only
        // when the first link passes the deletion on.
        CreateLink(dependent, second, 66, 0, 1);
        DeleteDependents(maker, false, false);
        EXPECT_EQ(dependent->attributes.erased == kErasedUndoable, c.dies) << "flags " << c.flags;
        EXPECT_EQ(second->attributes.erased == kErasedUndoable, c.dies) << "flags " << c.flags;
        // The maker only starts the walk and is never marked by it.
        EXPECT_EQ(maker->attributes.erased, kErasedNone);
    }
}

TEST(EntityLink, DeleteDependentsEndsOnACycle) {
    DrawingFixture drawing;
    TestEntity* a = drawing.Add();
    TestEntity* b = drawing.Add();
    CreateLink(a, b, 66, 0, 1);
    CreateLink(b, a, 66, 0, 1);
    // With undo the erased bytes are left to the undo records, so only the walk's own guard ends it.
    DeleteDependents(a, true, true);
    DeleteDependents(a, false, true);
    // b is marked through its link from a. The link back from b leads to a again, which must
    // neither restart the walk nor mark a.
    EXPECT_EQ(b->attributes.erased, kErasedUndoable);
    // The maker itself is its caller's to delete.
    EXPECT_EQ(a->attributes.erased, kErasedNone);
}

TEST(EntityLink, ReplaceLinkTarget) {
    DrawingFixture drawing;
    TestEntity* maker = drawing.Add();
    TestEntity* old = drawing.Add();
    TestEntity* replacement = drawing.Add();
    TestEntity* dependent = drawing.Add();
    CreateLink(maker, old, 66, 0, 1);
    CreateLink(old, dependent, 66, 0, 1);
    // Replacing an entity by itself answers 0 and must leave the links alone, since the next call
    // still needs them.
    EXPECT_EQ(ReplaceLinkTarget(old, old), 0);
    EXPECT_EQ(ReplaceLinkTarget(old, replacement), 1);
    EXPECT_EQ(old->links, nullptr);
    DrawingEntity* out = nullptr;
    EXPECT_TRUE(FindLinkedTo(maker->links, 66, 1, &out));
    // Both sides of old are moved: the link that maker made now ends at replacement, and the one
    // to dependent now starts there.
    EXPECT_EQ(out, replacement);
    EXPECT_TRUE(FindLinkedFrom(dependent->links, 66, 1, &out));
    EXPECT_EQ(out, replacement);
    EXPECT_TRUE(ChainsAreConsistent(drawing.log));
    // Old's dependents now follow the replacement and wait for regeneration with it.
    EXPECT_EQ(replacement->attributes.dirty, 1);
    EXPECT_EQ(dependent->attributes.dirty, 1);
}

TEST(EntityLink, ReplaceLinkTargetDropsReplacementsOldLinksAsPairs) {
    DrawingFixture drawing;
    TestEntity* maker = drawing.Add();
    TestEntity* old = drawing.Add();
    TestEntity* replacement = drawing.Add();
    TestEntity* formerPartner = drawing.Add();
    CreateLink(maker, old, 66, 0, 1);
    CreateLink(formerPartner, replacement, 66, 0, 1);
    // Once old is exchanged for replacement this link would join replacement to itself, so it has
    // to be dropped and not carried over.
    CreateLink(old, replacement, 40, 0, 2);
    ReplaceLinkTarget(old, replacement);
    // The replacement's earlier link is removed from its former partner's chain as well; a node
    // left there would have no counterpart.
    EXPECT_EQ(formerPartner->links, nullptr);
    EXPECT_EQ(FindLinkNodeTo(replacement, replacement), nullptr);
    EXPECT_TRUE(ChainsAreConsistent(drawing.log));
}

namespace {

DrawingEntity* FirstOwned(DrawingEntity* e) {
    // Starts as null, so an entity that owns nothing gives null even if the search leaves the
    // result untouched.
    DrawingEntity* out = nullptr;
    FindOwnedPart(e, 1, &out, false);
    return out;
}

DrawingEntity* FirstOwner(DrawingEntity* e) {
    DrawingEntity* out = nullptr;
    FindOwner(e, 1, &out);
    return out;
}

} // namespace

TEST(EntityLink, RemoveFromOwnerChainLetsOwnerOwnThePart) {
    DrawingFixture drawing;
    TestEntity* owner = drawing.Add(4);
    TestEntity* middle = drawing.Add(4);
    TestEntity* part = drawing.Add(4);
    CreateLink(owner, middle, 80, 0, kLinkOwned);
    CreateLink(middle, part, 81, 0, kLinkOwned);
    EXPECT_EQ(RemoveFromOwnerChain(middle), 1);
    EXPECT_EQ(FirstOwned(owner), part);
    EXPECT_EQ(FirstOwner(part), owner);
    // The closed gap keeps the kind of the link between middle and part, 81, and not the 80 of the
    // link above it.
    EXPECT_EQ(owner->links->kind, 81);
    EXPECT_EQ(middle->links, nullptr);
    EXPECT_EQ(part->attributes.dirty, 1);
    EXPECT_TRUE(ChainsAreConsistent(drawing.log));
    // The end of a chain owns nothing.
    EXPECT_EQ(RemoveFromOwnerChain(part), 2);
    EXPECT_EQ(owner->links, nullptr);
}

TEST(EntityLink, MoveInOwnerChainReordersFeatures) {
    // owner -> entity -> part and after -> afterPart become owner -> part and after -> entity -> afterPart.
    DrawingFixture drawing;
    TestEntity* owner = drawing.Add(4);
    TestEntity* entity = drawing.Add(4);
    TestEntity* part = drawing.Add(4);
    TestEntity* after = drawing.Add(4);
    TestEntity* afterPart = drawing.Add(4);
    CreateLink(owner, entity, 80, 0, kLinkOwned);
    CreateLink(entity, part, 80, 0, kLinkOwned);
    CreateLink(after, afterPart, 80, 0, kLinkOwned);
    EXPECT_EQ(MoveInOwnerChain(entity, after), 1);
    // The gap is closed first in effect: owner takes over part, while entity goes in between after
    // and afterPart. All five entities must agree on this from both ends of their links.
    EXPECT_EQ(FirstOwned(owner), part);
    EXPECT_EQ(FirstOwned(after), entity);
    EXPECT_EQ(FirstOwned(entity), afterPart);
    EXPECT_EQ(FirstOwner(afterPart), entity);
    EXPECT_EQ(FirstOwner(part), owner);
    EXPECT_TRUE(ChainsAreConsistent(drawing.log));
}

TEST(EntityLink, ReplaceDerivedEntitiesOneForOne) {
    DrawingFixture drawing;
    TestEntity* owner = drawing.Add();
    TestEntity* old1 = drawing.Add();
    TestEntity* old2 = drawing.Add();
    TestEntity* follower = drawing.Add();
    CreateLink(owner, old1, 70, 0, 1);
    CreateLink(owner, old2, 70, 0, 1);
    CreateLink(old2, follower, 66, 0, 1);
    old1->attributes.layer = 5;
    // Made outside the drawing; ReplaceDerivedEntities has to add it to the list, as the FindNode
    // check confirms.
    auto* new1 = new TestEntity;
    DynArray made;
    made.Append(new1);
    // One new entity meets two old ones. The first pair is exchanged: new1 takes over the link and
    // layer 5 from old1. Nothing is left to stand in for old2.
    ReplaceDerivedEntities(owner, &made, 70);
    EXPECT_NE(drawing.list.FindNode(new1), nullptr);
    // ChainsAreConsistent goes through the log, so without this entry the chain of new1 itself
    // would not be checked.
    drawing.log.push_back(new1);
    DrawingEntity* out = nullptr;
    EXPECT_TRUE(FindLinkedTo(owner->links, 70, 1, &out));
    EXPECT_EQ(out, new1);
    // There is no second target of kind 70 any more: the link to the surplus old2 is gone, not
    // left behind empty.
    EXPECT_FALSE(FindLinkedTo(owner->links, 70, 2, &out));
    EXPECT_EQ(new1->attributes.layer, 5);
    // The exchanged entity can be brought back by undo, while the surplus one is marked for
    // purging and has no links left.
    EXPECT_EQ(old1->attributes.erased, kErasedUndoable);
    // The surplus old target goes with its dependents.
    EXPECT_EQ(old2->attributes.erased, kErasedPurge);
    EXPECT_EQ(old2->links, nullptr);
    EXPECT_EQ(follower->attributes.erased, kErasedUndoable);
    EXPECT_TRUE(ChainsAreConsistent(drawing.log));
}

TEST(EntityLink, DetachLinksKeepsAuxViewMembership) {
    DrawingFixture drawing;
    TestEntity* auxView = drawing.Add(31);
    TestEntity* member = drawing.Add();
    TestEntity* source = drawing.Add();
    TestEntity* annotation = drawing.Add();
    // Membership is recorded twice, as an id in the attributes and as a link. The annotation gets
    // only the id here, so the link it has at the end must come from the detaching.
    member->attributes.auxViewId = auxView->attributes.entityId;
    annotation->attributes.auxViewId = auxView->attributes.entityId;
    CreateLink(auxView, member, kLinkAuxMember, 0, kLinkPlain);
    CreateLink(source, member, kLinkCopy, 0, kLinkPlain);
    CreateLink(member, annotation, 40, 0, kLinkPlain);
    member->DetachLinks(false, false);
    ASSERT_EQ(CountNodes(member), 1);
    EXPECT_EQ(member->links->kind, kLinkAuxMember);
    EXPECT_EQ(member->links->other, auxView);
    // The member is still the second end of the link that the aux view made.
    EXPECT_EQ(member->links->end, 2);
    EXPECT_EQ(source->links, nullptr);
    // What it linked to inside the aux view stays in it.
    ASSERT_EQ(CountNodes(annotation), 1);
    // The link from member is replaced by one from the aux view, so the count stays 1 while the
    // partner changes.
    EXPECT_EQ(annotation->links->other, auxView);
    EXPECT_TRUE(ChainsAreConsistent(drawing.log));
}
