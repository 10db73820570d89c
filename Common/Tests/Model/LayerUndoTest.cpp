// Undo of layer operations: deleting and creating layers come back at their places, a layer whose
// deletion is dropped with its group is freed, the work layer, names and colours swap back.
#include "Model/LayerTree.h"

#include "Model/LayerUndo.h"
#include "TestEntity.h"
#include "UserIo/UndoList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Each test starts with three root layers in the order A, B, C, with A as the work layer. No undo
// group is open while they are made, so the history is empty and the first group a test records is
// the first one Undo takes back.
class LayerUndoTest : public ::testing::Test {
protected:
    // The globals are redirected before the first layer is made, because the undo recording
    // reaches the tree and the list through them.
    void SetUp() override {
        savedLayers_ = gLayers;
        savedUndo_ = gUndoList;
        gLayers = &tree;
        gUndoList = &undo;
        a = Make(u"A");
        b = Make(u"B");
        c = Make(u"C");
        tree.SetWorkLayer(a);
    }
    void TearDown() override {
        // Dropping a group can free a layer of this tree, so the history is cleared while both
        // globals still point at the fixture's objects.
        undo.ClearAll();
        gLayers = savedLayers_;
        gUndoList = savedUndo_;
    }

    uint16_t Make(const char16_t* name, uint16_t parent = kRootLayer) {
        String text(name);
        return tree.CreateLayer(&text, parent, false);
    }
    std::vector<uint16_t> Children(uint16_t parent = kRootLayer) {
        std::vector<uint16_t> ids;
        tree.CollectLayers(ids, kAllLayerTypes, false, parent);
        return ids;
    }
    // Runs the command inside one undo group, so everything it records is undone by a single step.
    // The result is that of CloseList: the tests expect 1 for the first group holding a change and
    // -1 for a group that recorded nothing.
    template <typename Command>
    int16_t Record(Command command) {
        undo.InitList(u"Layer ");
        command();
        return undo.CloseList();
    }

    DrawingFixture drawing;
    LayerTree tree;
    UndoList undo;
    uint16_t a = 0, b = 0, c = 0;

private:
    LayerTree* savedLayers_ = nullptr;
    UndoList* savedUndo_ = nullptr;
};

// Records its attribute changes, as the kinds do.
class LayerEntity : public TestEntity {
public:
    // Only item kind 3 is recorded. Without this record an undo would leave the entity's erased
    // state as the deletion set it.
    void RecordUndo(int itemKind, intptr_t) override {
        if (itemKind == 3 && gUndoList)
            gUndoList->RecordAttributes(this);
    }
};

TEST_F(LayerUndoTest, UndoingADeletionPutsTheLayerBackBetweenItsNeighbours) {
    auto* onB = new LayerEntity;
    onB->attributes.layer = b;
    drawing.list.AddEntity(onB);
    std::vector<uint16_t> before = Children();

    ASSERT_EQ(Record([&] { EXPECT_TRUE(tree.DeleteLayer(b, false)); }), 1);
    EXPECT_FALSE(tree.FindLayer(b));
    EXPECT_EQ(onB->attributes.erased, kErasedUndoable);

    undo.Undo(1, 0);
    EXPECT_EQ(Children(), before);
    EXPECT_EQ(onB->attributes.erased, kErasedNone);

    // A second round shows that undo and redo swap the state both ways, rather than restoring it
    // once.
    undo.Redo(1, 0);
    EXPECT_FALSE(tree.FindLayer(b));
    EXPECT_EQ(onB->attributes.erased, kErasedUndoable);
    undo.Undo(1, 0);
    EXPECT_EQ(Children(), before);
}

TEST_F(LayerUndoTest, TheFirstChildComesBackFirst) {
    std::vector<uint16_t> before = Children();
    Record([&] { tree.DeleteLayer(b, false); });
    Record([&] { tree.DeleteLayer(c, false); });
    // D is made outside a group, so the two undo steps still meet the two deletions, C's first and
    // then B's. C comes back while B is still missing, and B must then land between A and C.
    uint16_t d = Make(u"D", a);
    (void)d;
    undo.Undo(1, 0);
    undo.Undo(1, 0);
    EXPECT_EQ(Children(), before);
}

TEST_F(LayerUndoTest, ADeletionDroppedAfterItsRedoFreesTheLayer) {
    Record([&] { tree.DeleteLayer(b, false); });
    // While the deletion can be undone, the deleted layer keeps its slot, although FindLayer no
    // longer reports it.
    ASSERT_NE(tree.GetSlot(b), nullptr);
    undo.Undo(1, 0);
    undo.Redo(1, 0);
    undo.ClearAll();
    EXPECT_EQ(tree.GetSlot(b), nullptr);
    EXPECT_EQ(Children(), (std::vector<uint16_t>{a, c}));
}

TEST_F(LayerUndoTest, CreatingUndoingAndRedoingKeepsThePlace) {
    uint16_t first = Make(u"First", b);
    uint16_t made = 0;
    Record([&] { made = Make(u"Inner", b); });
    // The move is not recorded, so the next undo takes back the creation. Redo must then give
    // {made, first}, the order at the time of the undo, and not {first, made} as it was created.
    tree.MoveLayerUp(made);
    std::vector<uint16_t> after = Children(b);
    ASSERT_EQ(after, (std::vector<uint16_t>{made, first}));
    undo.Undo(1, 0);
    EXPECT_FALSE(tree.FindLayer(made));
    undo.Redo(1, 0);
    EXPECT_EQ(Children(b), after);
    // An undone creation dropped with its group frees the layer.
    undo.Undo(1, 0);
    Record([&] { tree.SetLayerName(a, String(u"Renamed")); });
    EXPECT_EQ(tree.GetSlot(made), nullptr);
}

TEST_F(LayerUndoTest, UndoingAWorkLayerChangeRestoresItsBits) {
    Record([&] { tree.SetWorkLayer(c); });
    EXPECT_EQ(tree.GetWorkLayer(), c);
    undo.Undo(1, 0);
    EXPECT_EQ(tree.GetWorkLayer(), a);
    EXPECT_TRUE(tree.TestLayerBit(a, kLayerWork | kLayerVisible));
    EXPECT_FALSE(tree.TestLayerBit(c, kLayerWork));
    undo.Redo(1, 0);
    EXPECT_EQ(tree.GetWorkLayer(), c);
    EXPECT_TRUE(tree.TestLayerBit(c, kLayerWork));
}

TEST_F(LayerUndoTest, MakingALayerUnselectableIsNotRecorded) {
    // The change takes effect all the same; only the history stays without it.
    EXPECT_EQ(Record([&] { tree.SetLayerSelectable(b, false); }), -1);
    EXPECT_FALSE(tree.IsLayerSelectable(b));
}

TEST_F(LayerUndoTest, NameColourAndOrderSwapBack) {
    RgbColor red{200, 0, 0};
    Record([&] {
        tree.SetLayerName(b, String(u"Walls"));
        tree.SetLayerColor(b, red);
        tree.MoveLayerUp(b);
    });
    EXPECT_EQ(Children(), (std::vector<uint16_t>{b, a, c}));
    undo.Undo(1, 0);
    String name;
    EXPECT_TRUE(tree.GetLayerName(b, name).EqualsWide(u"B"));
    // B had no colour of its own, so undo has to take back the use of a layer colour too, not just
    // the colour value.
    EXPECT_FALSE(tree.UsesLayerColor(b));
    EXPECT_EQ(Children(), (std::vector<uint16_t>{a, b, c}));
    undo.Redo(1, 0);
    EXPECT_TRUE(tree.GetLayerName(b, name).EqualsWide(u"Walls"));
    EXPECT_TRUE(tree.UsesLayerColor(b));
    RgbColor now;
    EXPECT_TRUE(tree.GetLayerColor(b, now).Equals(red));
    EXPECT_EQ(Children(), (std::vector<uint16_t>{b, a, c}));
}

TEST_F(LayerUndoTest, NothingIsRecordedWithoutAnOpenGroup) {
    EXPECT_FALSE(RecordLayerCreate(a));
    EXPECT_TRUE(tree.DeleteLayer(c, false));
    // With no group to hold the deletion, nothing could bring the layer back, so its slot is freed
    // at once instead of being kept.
    EXPECT_EQ(tree.GetSlot(c), nullptr);
    EXPECT_EQ(undo.CountGroups(), 0);
}

} // namespace
