// Associative regeneration: marking along links, the order of a pass, cycles and failures.
#include "Model/Regeneration.h"

#include "Foundation/Transform.h"

#include "Model/EntityLink.h"

#include "TestEntity.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// An entity missing from the log gets log.size() and so compares as later than each logged one. An
// order check therefore needs a separate check that the entities did run.
size_t Position(const std::vector<TestEntity*>& log, const TestEntity* e) {
    return static_cast<size_t>(std::find(log.begin(), log.end(), e) - log.begin());
}

} // namespace

TEST(Regeneration, MakerChangeMarksDependentsAlongTheChain) {
    DrawingFixture drawing;
    TestEntity* a = drawing.Add();
    TestEntity* b = drawing.Add();
    TestEntity* c = drawing.Add();
    TestEntity* unrelated = drawing.Add();
    CreateLink(a, b, 66, 0, 1);
    CreateLink(b, c, 66, 0, 1);
    // The first argument 0 leaves the starting entity itself unmarked, while the walk still goes
    // on through b to c. The answer 1 is not a count, since two entities were marked.
    EXPECT_EQ(MarkDependentsDirty(0, a, 1), 1);
    EXPECT_EQ(a->attributes.dirty, 0);
    EXPECT_EQ(b->attributes.dirty, 1);
    EXPECT_EQ(c->attributes.dirty, 1);
    EXPECT_EQ(unrelated->attributes.dirty, 0);
    // The link runs maker to dependent only.
    b->attributes.dirty = c->attributes.dirty = 0;
    MarkDependentsDirty(0, c, 1);
    EXPECT_EQ(a->attributes.dirty + b->attributes.dirty, 0);
}

TEST(Regeneration, StopAtDirtyDoesNotWalkDirtyDependents) {
    DrawingFixture drawing;
    TestEntity* a = drawing.Add();
    TestEntity* b = drawing.Add();
    TestEntity* c = drawing.Add();
    CreateLink(a, b, 66, 0, 1);
    CreateLink(b, c, 66, 0, 1);
    // b is made dirty beforehand while c is still clean. With the third argument 1 the walk ends
    // at b and never reaches c; with 0 it goes through b and marks c.
    b->attributes.dirty = 1;
    MarkDependentsDirty(0, a, 1);
    EXPECT_EQ(c->attributes.dirty, 0);
    MarkDependentsDirty(0, a, 0);
    EXPECT_EQ(c->attributes.dirty, 1);
}

TEST(Regeneration, MarkingIsOffWithoutAssociativeSwitch) {
    DrawingFixture drawing;
    TestEntity* a = drawing.Add();
    TestEntity* b = drawing.Add();
    CreateLink(a, b, 66, 0, 1);
    drawing.state.associative = 0;
    // Even with the first argument 1, which otherwise marks the starting entity too, nothing is
    // marked and the answer is 0.
    EXPECT_EQ(MarkDependentsDirty(1, a, 1), 0);
    Transform identity;
    identity.SetIdentity();
    // An entity's own Transform is checked as well as the direct call, so that no route marks
    // anything while the switch is off.
    a->Transform(2, identity, nullptr);
    EXPECT_EQ(a->attributes.dirty + b->attributes.dirty, 0);
}

TEST(Regeneration, MarkingSkipsUnregenerableKinds) {
    DrawingFixture drawing;
    TestEntity* a = drawing.Add();
    // An entity added as 34 is passed over by the marking, whereas one from a plain Add() is
    // regenerable, as the last check shows. A null entity is answered with false.
    TestEntity* constraint = drawing.Add(34);
    CreateLink(a, constraint, 66, 0, 1);
    MarkDependentsDirty(0, a, 1);
    EXPECT_EQ(constraint->attributes.dirty, 0);
    EXPECT_FALSE(IsRegenerable(nullptr));
    EXPECT_TRUE(IsRegenerable(a));
}

TEST(Regeneration, MarkingACycleEnds) {
    DrawingFixture drawing;
    TestEntity* a = drawing.Add();
    TestEntity* b = drawing.Add();
    TestEntity* c = drawing.Add();
    CreateLink(a, b, 66, 0, 1);
    CreateLink(b, c, 66, 0, 1);
    CreateLink(c, a, 66, 0, 1);
    // With the third argument 0 dirty flags do not stop the walk, so going round a, b, c and back
    // to a has to end by some other means.
    EXPECT_EQ(MarkDependentsDirty(1, a, 0), 1);
    EXPECT_EQ(MarkDependentsDirty(0, b, 1), 1);
    for (TestEntity* e : drawing.log)
        EXPECT_EQ(e->attributes.dirty, 1);
}

TEST(Regeneration, PassRunsDependentsAfterMakersWhateverTheListOrder) {
    // c depends on b depends on a, listed backwards.
    DrawingFixture drawing;
    TestEntity* c = drawing.Add();
    TestEntity* b = drawing.Add();
    TestEntity* a = drawing.Add();
    CreateLink(a, b, 66, 0, 1);
    CreateLink(b, c, 66, 0, 1);
    // The first argument 1 marks a as well, so all three entities take part in the pass.
    MarkDependentsDirty(1, a, 1);
    // Emptied so that indexes 0 to 2 below refer to this pass alone.
    drawing.log.clear();
    EXPECT_EQ(RegenerateDrawing(1), 1);
    ASSERT_EQ(drawing.log.size(), 3u);
    EXPECT_EQ(drawing.log[0], a);
    EXPECT_EQ(drawing.log[1], b);
    EXPECT_EQ(drawing.log[2], c);
    EXPECT_EQ(CountDirtyEntities(1), 0);
}

TEST(Regeneration, DiamondRegeneratesEachOnceAfterItsInputs) {
    //   a
    //  b c
    //   d
    DrawingFixture drawing;
    // The list order is d, c, a, b, which puts d ahead of both its inputs and c ahead of a.
    // Running the list as it stands would break the order checks.
    TestEntity* d = drawing.Add();
    TestEntity* c = drawing.Add();
    TestEntity* a = drawing.Add();
    TestEntity* b = drawing.Add();
    CreateLink(a, b, 66, 0, 1);
    CreateLink(a, c, 66, 0, 1);
    CreateLink(b, d, 66, 0, 1);
    CreateLink(c, d, 66, 0, 1);
    MarkDependentsDirty(1, a, 1);
    // The starting entity a counts too: 1 + 3 dependents, with d counted once although two paths
    // lead to it.
    EXPECT_EQ(CountDirtyEntities(1), 4);
    drawing.log.clear();
    EXPECT_EQ(RegenerateDrawing(1), 1);
    for (TestEntity* e : {a, b, c, d})
        EXPECT_EQ(e->regenerations, 1);
    // Only maker before dependent is required; b and c may run in either order.
    EXPECT_LT(Position(drawing.log, a), Position(drawing.log, b));
    EXPECT_LT(Position(drawing.log, a), Position(drawing.log, c));
    EXPECT_LT(Position(drawing.log, b), Position(drawing.log, d));
    EXPECT_LT(Position(drawing.log, c), Position(drawing.log, d));
}

TEST(Regeneration, CycleRegeneratesWithoutEndlessRecursion) {
    DrawingFixture drawing;
    TestEntity* a = drawing.Add();
    TestEntity* b = drawing.Add();
    CreateLink(a, b, 66, 0, 1);
    CreateLink(b, a, 66, 0, 1);
    MarkDependentsDirty(1, a, 0);
    EXPECT_EQ(RegenerateDrawing(1), 1);
    // No order satisfies both links of a cycle, so only a bound is checked: at most four runs for
    // the two entities together.
    EXPECT_LE(a->regenerations + b->regenerations, 4);
    EXPECT_EQ(CountDirtyEntities(1), 0);
    // The visit bit must be clear again after the pass on both members of the cycle.
    EXPECT_FALSE(a->attributes.TestStateBits(kStateRegenVisit, false));
    EXPECT_FALSE(b->attributes.TestStateBits(kStateRegenVisit, false));
}

TEST(Regeneration, DanglingMakerNodeIsSkipped) {
    DrawingFixture drawing;
    TestEntity* a = drawing.Add();
    TestEntity* b = drawing.Add();
    CreateLink(a, b, 66, 0, 1);
    // b now has two nodes of type 66, the real one for a and one with no entity behind it. The
    // pass must step over the second and still regenerate b exactly once.
    EntityLink* dangling = AddLinkNode(b, nullptr, 0, 66);
    dangling->end = 2;
    MarkDependentsDirty(1, a, 1);
    EXPECT_EQ(RegenerateDrawing(1), 1);
    EXPECT_EQ(b->regenerations, 1);
}

TEST(Regeneration, EmptyPassAnswersOne) {
    DrawingFixture drawing;
    TestEntity* a = drawing.Add();
    // With nothing dirty the answer is still 1, so it tells that no failure was reported, not that
    // anything was regenerated.
    EXPECT_EQ(RegenerateDrawing(1), 1);
    EXPECT_EQ(a->regenerations, 0);
}

TEST(Regeneration, FailingEntityCountsOnlyWhenReported) {
    for (int report : {0, 1}) {
        DrawingFixture drawing;
        TestEntity* bad = drawing.Add();
        TestEntity* good = drawing.Add();
        bad->failRegenerate = true;
        bad->attributes.dirty = 1;
        good->attributes.dirty = 1;
        // The failure happens in both rounds, but only report 1 turns the answer into 0.
        EXPECT_EQ(RegenerateDrawing(report), report ? 0 : 1);
        // The failing entity comes first in the list, so this shows that the pass goes on after a
        // failure.
        EXPECT_EQ(good->regenerations, 1);
        // The drawing's state has to be back at its resting values even when an entity has failed.
        EXPECT_EQ(drawing.state.regenerationState, 0);
        EXPECT_EQ(drawing.state.escapeAllowed, 1);
    }
}

TEST(Regeneration, FailingInputLeavesDependentDirty) {
    DrawingFixture drawing;
    TestEntity* dependent = drawing.Add();
    TestEntity* input = drawing.Add();
    CreateLink(input, dependent, 66, 0, 1);
    input->failRegenerate = true;
    input->attributes.dirty = 1;
    dependent->attributes.dirty = 1;
    // Called on the dependent, this regenerates its makers first. When one of them fails the
    // answer is 0 and the dependent keeps its dirty flag, so it still counts as out of date.
    EXPECT_EQ(RegenerateInputs(dependent), 0);
    EXPECT_EQ(dependent->attributes.dirty, 1);
    // The failing path must clear the visit bit too.
    EXPECT_FALSE(dependent->attributes.TestStateBits(kStateRegenVisit, false));
}

TEST(Regeneration, ErasedEntitiesAreNotCounted) {
    DrawingFixture drawing;
    TestEntity* a = drawing.Add();
    TestEntity* b = drawing.Add();
    a->attributes.dirty = 1;
    b->attributes.dirty = 1;
    // a stays dirty but is now erased, so both forms of the count give 1 and not 2.
    a->attributes.erased = kErasedUndoable;
    EXPECT_EQ(CountDirtyEntities(1), 1);
    EXPECT_EQ(CountDirtyEntities(0), 1);
}
