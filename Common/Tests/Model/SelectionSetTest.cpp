// The selection set: kind masks, filters, select-all, duplicates, growth and batching.
#include "Model/SelectionSet.h"

#include "DrawingWindowFixture.h"
#include "Model/EntityLink.h"

namespace {

// Adds nothing to the fixture, which supplies `selection` and `AddLine`; deriving from it only
// gives these tests a suite name of their own.
class SelectionSetTest : public DrawingWindowFixture {};

// The last argument of Change picks the operation: 1 adds a kind, 2 takes it away, 3 leaves that
// kind alone allowed. Kind 1 names the whole curve group in each of them.
TEST(KindMaskTest, KindOneStandsForEveryCurveKind) {
    KindMask mask;
    // The mask has to be empty first, or kinds outside the curve group would still be allowed in
    // the loop below.
    KindMask::Change(mask, 0, 0);
    KindMask::Change(mask, 1, 1);
    for (int kind = 0; kind < kKindFlags; ++kind) {
        // Nine kinds make up the group, kind 1 itself included; 14 and 15 lie between its members
        // but do not belong.
        const bool curve = kind == 1 || (kind >= 8 && kind <= 13) || kind == 16 || kind == 17;
        EXPECT_EQ(mask.Allows(kind), curve) << "kind " << kind;
    }
    KindMask::Change(mask, 5, 3);
    for (int kind = 0; kind < kKindFlags; ++kind)
        EXPECT_EQ(mask.Allows(kind), kind == 5) << "kind " << kind;
    // Adding the group and taking it away again must touch only the group's own flags, so kind 5
    // survives both steps.
    KindMask::Change(mask, 1, 1);
    KindMask::Change(mask, 1, 2);
    for (int kind = 0; kind < kKindFlags; ++kind)
        EXPECT_EQ(mask.Allows(kind), kind == 5) << "kind " << kind;
}

TEST_F(SelectionSetTest, SelectAllTakesOnlyTheKindsTheFilterAllows) {
    LineStandIn* polyline = AddLine(Vec3{10, 10, 0}, Vec3{20, 20, 0}, RgbColor{0, 0, 255}, 9);
    LineStandIn* text = AddLine(Vec3{30, 10, 0}, Vec3{40, 20, 0}, RgbColor{0, 0, 255}, 5);
    LineStandIn* point = AddLine(Vec3{50, 10, 0}, Vec3{60, 20, 0}, RgbColor{0, 0, 255}, 8);
    LineStandIn* solid = AddLine(Vec3{70, 10, 0}, Vec3{80, 20, 0}, RgbColor{0, 0, 255}, 4);
    // Selected beforehand, so that SelectAll has a selection to take away and not merely one to
    // refuse.
    selection.SelectEntity(text, false, 1, true);
    ASSERT_EQ(text->attributes.selected, 1);

    KindMask::Change(gLastSelectRequest.kindMask, 1, 3); // curves only
    selection.SelectAll(0, 0);

    // The polyline and the point; a record left over for the text would make it three.
    EXPECT_EQ(selection.recordCount, 2);
    EXPECT_EQ(polyline->attributes.selected, 1);
    EXPECT_EQ(point->attributes.selected, 1);
    EXPECT_EQ(text->attributes.selected, 0) << "an entity the filter refuses loses its selection";
    EXPECT_EQ(solid->attributes.selected, 0);
    EXPECT_TRUE(polyline->attributes.TestStateBits(kStateLastPick, true));
}

TEST_F(SelectionSetTest, SelectAllByFamilyAndModeTwoResetsTheFilter) {
    LineStandIn* polyline = AddLine(Vec3{10, 10, 0}, Vec3{20, 20, 0}, RgbColor{0, 0, 255}, 9);
    LineStandIn* solid = AddLine(Vec3{70, 10, 0}, Vec3{80, 20, 0}, RgbColor{0, 0, 255}, 4);
    // A leftover filter that would give the opposite result: the solid selected and the polyline
    // refused.
    KindMask::Change(gLastSelectRequest.kindMask, 4, 3);
    selection.SelectAll(2, 1); // the default request allows everything; family 1 is the curves
    EXPECT_EQ(polyline->attributes.selected, 1);
    EXPECT_EQ(solid->attributes.selected, 0);
    EXPECT_TRUE(gLastSelectRequest.kindMask.Allows(9));
}

TEST_F(SelectionSetTest, EntitiesOutsideTheDefaultMasksFailTheFilter) {
    LineStandIn* line = AddLine(Vec3{10, 10, 0}, Vec3{20, 20, 0});
    SelectRequest request;
    EXPECT_TRUE(EntityPassesFilter(line, request, false));
    // The request itself still allows everything, so the refusal can only come from the set's own
    // default masks.
    KindMask::Change(selection.defaultRequest.kindMask, 9, 2);
    EXPECT_FALSE(EntityPassesFilter(line, request, false));
    EXPECT_FALSE(EntityPassesFilter(nullptr, request, false));
    // Kind 9 is still barred in the set here, which is what shows that the subtype path passes it
    // by.
    request.subtypeOnly = 3;
    line->attributes.subtype = 3;
    EXPECT_TRUE(EntityPassesFilter(line, request, false)) << "a subtype filter does not ask the set's masks";
}

TEST_F(SelectionSetTest, AddingTheSamePickTwiceKeepsOneRecord) {
    LineStandIn* line = AddLine(Vec3{10, 10, 0}, Vec3{20, 20, 0});
    PickRecord record;
    record.entity = line;
    // The answer is the number of records added, so the repeated pick gives 0 and leaves the count
    // at 1.
    EXPECT_EQ(selection.AddPick(record, 1, false), 1);
    EXPECT_EQ(selection.AddPick(record, 1, false), 0);
    EXPECT_EQ(selection.recordCount, 1);
    EXPECT_TRUE(selection.RemovePick(line, -1));
    EXPECT_EQ(selection.recordCount, 0);
}

TEST_F(SelectionSetTest, GrowthTriplesTheCapacityBeforeTheSetFills) {
    SelectionSet set(1000);
    std::vector<LineStandIn*> lines;
    for (int i = 0; i < 999; ++i)
        lines.push_back(new LineStandIn(9, Vec3{0, 0, 0}, Vec3{1, 1, 0}, RgbColor{}));
    PickRecord record;
    record.redrawOnAdd = 0;
    for (int i = 0; i < 999; ++i) {
        record.entity = lines[static_cast<size_t>(i)];
        ASSERT_EQ(set.AddPick(record, 1, true), 1);
        // Growth comes while one slot is still free: record 998 (i = 997) leaves the capacity at
        // 1000, record 999 makes it 3 * 1000.
        EXPECT_EQ(set.Capacity(), i < 998 ? 1000 : 3000) << "after record " << i + 1;
    }
    // These entities were made with new instead of AddLine, so the test deletes them itself.
    for (LineStandIn* line : lines)
        line->DeleteThis(1);
}

// A growth that cannot be had: the answer says exactly whether the record went in.
TEST_F(SelectionSetTest, AFailedGrowthReportsWhatWasAdded) {
    // Room for 3 records with a limit of 5: tripling would need 9, so the set can never grow.
    SelectionSet set(3, 5);
    std::vector<LineStandIn*> lines;
    for (int i = 0; i < 5; ++i)
        lines.push_back(AddLine(Vec3{10.0 * i, 0, 0}, Vec3{10.0 * i + 5, 5, 0}));
    PickRecord record;
    record.redrawOnAdd = 0;
    std::vector<int> answers, counts;
    for (LineStandIn* line : lines) {
        record.entity = line;
        answers.push_back(set.AddPick(record, 1, true));
        counts.push_back(set.recordCount);
    }
    // Growth is first due at record 2, one short of the capacity, yet records 2 and 3 still fit
    // and answer 1. Only the fourth and fifth find no slot and answer 0.
    EXPECT_EQ(answers, (std::vector<int>{1, 1, 1, 0, 0}));
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 3, 3}));
    EXPECT_EQ(set.Capacity(), 3);
    EXPECT_EQ(lines[3]->attributes.selected, 0) << "an entity that was not added is not selected";
}

TEST_F(SelectionSetTest, NestedBatchesRefreshOnce) {
    // Refreshes are counted relative to this value, so any that happened earlier do not matter.
    const int32_t start = SelectionRefreshCount();
    BatchSelectionUpdate(1);
    BatchSelectionUpdate(1);
    BatchSelectionUpdate(2);
    // Two begins (1) and one end (2) leave a batch open, so the refresh is still held back.
    EXPECT_EQ(SelectionRefreshCount(), start);
    BatchSelectionUpdate(2);
    EXPECT_EQ(SelectionRefreshCount(), start + 1);
    BatchSelectionUpdate(2); // an end without a begin refreshes at once
    EXPECT_EQ(SelectionRefreshCount(), start + 2);
}

TEST_F(SelectionSetTest, DeselectAllClearsEveryFlagAndKeepsTheRecords) {
    LineStandIn* a = AddLine(Vec3{10, 10, 0}, Vec3{20, 20, 0});
    LineStandIn* b = AddLine(Vec3{30, 10, 0}, Vec3{40, 20, 0});
    selection.SelectEntity(a, false, 1, true);
    selection.SelectEntity(b, false, 1, true);
    // Taken after both picks, to show that clearing empties the set without giving up its storage.
    const int32_t capacity = selection.Capacity();
    selection.DeselectAll(true);
    EXPECT_EQ(selection.recordCount, 0);
    EXPECT_EQ(a->attributes.selected, 0);
    EXPECT_EQ(b->attributes.selected, 0);
    EXPECT_EQ(CountSelectedEntities(1), 0);
    EXPECT_EQ(selection.Capacity(), capacity);
}

} // namespace

namespace {

TEST_F(SelectionSetTest, AGroupPickExpandsIntoItsCurveMembers) {
    LineStandIn* group = AddLine(Vec3{0, 0, 0}, Vec3{50, 50, 0}, RgbColor{}, 22);
    LineStandIn* curve = AddLine(Vec3{0, 0, 0}, Vec3{10, 10, 0}, RgbColor{}, 9);
    LineStandIn* text = AddLine(Vec3{20, 20, 0}, Vec3{30, 30, 0}, RgbColor{}, 5);
    LineStandIn* arc = AddLine(Vec3{40, 40, 0}, Vec3{50, 50, 0}, RgbColor{}, 11);
    // The links are made in the order curve, text, arc, and the expanded records are expected in
    // that same order.
    for (LineStandIn* member : {curve, text, arc}) {
        ASSERT_TRUE(CreateLink(member, group, kLinkGroupMember, 0, kLinkMembership));
        member->attributes.ownerState = 2;
    }
    selection.SelectEntity(group, false, 1, true);
    ExpandSubPicks(22);
    // The group's own record is gone and the text, kind 5, is left out. Asserted, because the
    // lines below read records 0 and 1.
    ASSERT_EQ(selection.recordCount, 2);
    EXPECT_EQ(selection.Record(0).entity, curve);
    EXPECT_EQ(selection.Record(1).entity, arc);
    EXPECT_EQ(selection.Record(0).pickKind, kPickSegment);
    EXPECT_EQ(selection.Record(1).FirstItem(), 0);
}

} // namespace
