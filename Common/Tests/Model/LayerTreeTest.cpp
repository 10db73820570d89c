// The layer tree: building and walking it, inheritance of visibility and colour, deletion with the
// entities on it, and the layer records of the native file in both encodings.
#include "Model/LayerTree.h"

#include "Files/FileTypes.h"
#include "Files/FileValues.h"
#include "Foundation/StringTable.h"
#include "Model/EntityLink.h"
#include "RecordFiles.h"
#include "TestEntity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

class LayerTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedLayers_ = gLayers;
        gLayers = &tree;
    }
    void TearDown() override { gLayers = savedLayers_; }

    uint16_t Make(const char16_t* name, uint16_t parent = kRootLayer, int type = kLayerTypeOrdinary) {
        String text(name);
        return tree.CreateLayerOfType(type, &text, parent, false);
    }
    String Name(uint16_t id) {
        String out;
        return tree.GetLayerName(id, out);
    }
    std::vector<uint16_t> Walk(int types, bool descend, int root = -1) {
        std::vector<uint16_t> ids;
        tree.CollectLayers(ids, types, descend, root);
        return ids;
    }

    DrawingFixture drawing;
    LayerTree tree;

private:
    LayerTree* savedLayers_ = nullptr;
};

} // namespace

TEST_F(LayerTreeTest, RootAndNewLayers) {
    EXPECT_TRUE(Name(0).EqualsWide(u"ROOT"));
    EXPECT_EQ(tree.GetLayerType(0), kLayerTypeRoot);
    uint16_t a = Make(u"A");
    EXPECT_EQ(a, 1);
    EXPECT_EQ(Make(u"A"), a) << "same name and type under the same parent is the same layer";
    EXPECT_NE(Make(u"A", kRootLayer, kLayerTypeSymbol), a);
    EXPECT_NE(Make(u"A", a), a);
    LayerItem* item = tree.GetItem(a);
    EXPECT_EQ(item->layerFlags, kLayerNewFlags | kLayerTypeOrdinary);
    EXPECT_TRUE(item->layerColor.Equals(RgbColor{1, 1, 1}));
    EXPECT_EQ(tree.CreateLayerOfType(0, nullptr, kRootLayer, false), kNoLayer) << "root type";
    EXPECT_EQ(tree.CreateLayerOfType(3, nullptr, kRootLayer, false), kNoLayer);
    EXPECT_EQ(Make(u"X", 99), kNoLayer) << "missing parent";
    EXPECT_EQ(tree.GetParentId(a), kRootLayer);
    EXPECT_EQ(tree.GetParentId(kRootLayer), kNoLayer);
    EXPECT_EQ(tree.GetParentId(kNoLayer), kNoLayer);
}

TEST_F(LayerTreeTest, AutomaticNames) {
    const String& base = StringRef(2112).GetString();
    String first = base, second = base;
    first.AppendInt(1);
    second.AppendInt(2);
    uint16_t one = tree.CreateLayer(nullptr, kRootLayer, false);
    uint16_t two = tree.CreateLayer(nullptr, kRootLayer, false);
    EXPECT_TRUE(Name(one).Equals(first));
    EXPECT_TRUE(Name(two).Equals(second));
    uint16_t a = Make(u"A");
    uint16_t taken = Make(u"A-1", a);
    uint16_t child = tree.CreateLayer(nullptr, a, false);
    EXPECT_NE(child, taken);
    EXPECT_TRUE(Name(child).EqualsWide(u"A-2")) << "the name a sibling uses is skipped";
    String path;
    EXPECT_TRUE(tree.GetLayerPathName(child, path, nullptr).EqualsWide(u"A:A-2"));
    EXPECT_TRUE(tree.GetLayerPathName(child, path, u"/").EqualsWide(u"A/A-2"));
}

TEST_F(LayerTreeTest, PreOrderWalkWithTypeMask) {
    // A { B { C(symbol) } }, D, E(symbol) { F }
    uint16_t a = Make(u"A"), b = Make(u"B", a), c = Make(u"C", b, kLayerTypeSymbol);
    uint16_t d = Make(u"D"), e = Make(u"E", kRootLayer, kLayerTypeSymbol), f = Make(u"F", e);
    EXPECT_EQ(Walk(kAllLayerTypes, true), (std::vector<uint16_t>{a, b, c, d, e, f}));
    EXPECT_EQ(Walk(kLayerTypeOrdinary, true), (std::vector<uint16_t>{a, b, d, f}))
        << "the unmatched last leaf of a deep branch does not end the walk";
    EXPECT_EQ(Walk(kAllLayerTypes, false), (std::vector<uint16_t>{a, d, e}));
    EXPECT_EQ(Walk(kAllLayerTypes, true, a), (std::vector<uint16_t>{b, c}));
    EXPECT_EQ(Walk(kLayerTypeSymbol, true), (std::vector<uint16_t>{c, e}));
    EXPECT_EQ(tree.FindLayerByNameAny(String(u"F"), true, -1), f);
    EXPECT_EQ(tree.FindLayerByNameAny(String(u"F"), false, -1), kNoLayer);
    EXPECT_EQ(tree.FindSymbolLayerByName(String(u"C"), true, -1), c);
    int depth = 0;
    EXPECT_TRUE(tree.IsDescendant(c, a, 0, &depth));
    EXPECT_EQ(depth, 2);
    EXPECT_FALSE(tree.IsDescendant(c, a, 1, nullptr));
    EXPECT_FALSE(tree.IsDescendant(a, c, 0, nullptr));
    EXPECT_TRUE(tree.IsDescendant(a, -1, 0, nullptr));
}

TEST_F(LayerTreeTest, VisibilityFollowsAncestorsAndTheWorkLayer) {
    uint16_t a = Make(u"A"), b = Make(u"B", a), c = Make(u"C", b), other = Make(u"O");
    tree.SetWorkLayer(other);
    tree.SetLayerVisible(a, false);
    bool own = false, byAncestor = false;
    EXPECT_FALSE(tree.IsLayerVisible(c, &own, &byAncestor));
    EXPECT_TRUE(own);
    EXPECT_TRUE(byAncestor);
    // The work layer at or below a hidden layer keeps the chain to it visible.
    tree.SetWorkLayer(c);
    EXPECT_TRUE(tree.IsLayerVisible(c));
    EXPECT_TRUE(tree.IsLayerVisible(b));
    tree.SetWorkLayer(b);
    EXPECT_TRUE(tree.IsLayerVisible(c));
    tree.SetLayerVisible(b, false);
    EXPECT_TRUE(tree.IsLayerVisible(b)) << "the work layer is always visible";
    tree.SetAllLayersVisible(false, kAllLayerTypes, true, -1);
    EXPECT_FALSE(tree.IsLayerVisible(other));
    EXPECT_FALSE(tree.IsLayerVisible(99));
}

TEST_F(LayerTreeTest, WorkLayerMovesItsBits) {
    uint16_t a = Make(u"A"), b = Make(u"B");
    tree.SetLayerVisible(b, false);
    EXPECT_EQ(tree.SetWorkLayer(a), kNoLayer);
    EXPECT_EQ(tree.SetWorkLayer(b), a);
    EXPECT_FALSE(tree.TestLayerBit(a, kLayerWork));
    EXPECT_TRUE(tree.TestLayerBit(b, kLayerWork | kLayerVisible));
    EXPECT_EQ(tree.SetWorkLayer(77), b) << "a missing layer changes nothing";
    EXPECT_EQ(tree.GetWorkLayer(), b);
    bool isWork = false, isAncestor = false;
    uint16_t child = Make(u"C", a);
    tree.SetWorkLayer(child);
    EXPECT_TRUE(tree.IsWorkOrAncestorOfWork(a, &isWork, &isAncestor));
    EXPECT_FALSE(isWork);
    EXPECT_TRUE(isAncestor);
}

TEST_F(LayerTreeTest, LockAndColourInheritance) {
    uint16_t outer = Make(u"Outer"), inner = Make(u"Inner", outer), leaf = Make(u"Leaf", inner);
    tree.SetLayerColor(outer, RgbColor{10, 20, 30});
    tree.SetLayerColor(inner, RgbColor{40, 50, 60});
    tree.GetItem(leaf)->layerColor = RgbColor{7, 8, 9};
    RgbColor color, own;
    bool inherited = false;
    tree.GetLayerColor(leaf, color, &own, &inherited);
    EXPECT_TRUE(color.Equals(RgbColor{10, 20, 30})) << "the outermost overriding ancestor wins";
    EXPECT_TRUE(own.Equals(RgbColor{7, 8, 9}));
    EXPECT_TRUE(inherited);
    EXPECT_TRUE(tree.UsesLayerColor(leaf));
    tree.SetColorOverride(outer, false);
    EXPECT_TRUE(tree.GetLayerColor(leaf, color).Equals(RgbColor{40, 50, 60}));

    bool ownLock = true, byAncestor = false;
    tree.SetLayerLocked(outer, true);
    EXPECT_TRUE(tree.IsLayerLocked(leaf, &ownLock, &byAncestor));
    EXPECT_FALSE(ownLock);
    EXPECT_TRUE(byAncestor);
    tree.ToggleLayerLocked(outer);
    EXPECT_FALSE(tree.IsLayerLocked(leaf));
    tree.SetLayerSelectable(inner, false);
    EXPECT_FALSE(tree.IsLayerSelectable(inner));
    EXPECT_TRUE(tree.IsLayerSelectable(leaf)) << "selectability is not inherited";
}

TEST_F(LayerTreeTest, LayerBits) {
    uint16_t a = Make(u"A");
    EXPECT_FALSE(tree.SetLayerBit(a, 1, 0x02)) << "bits of the type byte are refused";
    EXPECT_EQ(tree.GetLayerType(a), kLayerTypeOrdinary);
    EXPECT_TRUE(tree.SetLayerBit(a, -1, kLayerVisible)) << "it was set; toggling clears it";
    EXPECT_FALSE(tree.TestLayerBit(a, kLayerVisible));
    EXPECT_FALSE(tree.SetLayerBit(a, -1, kLayerVisible | kLayerSelectable));
    EXPECT_TRUE(tree.TestLayerBit(a, kLayerVisible | kLayerSelectable)) << "not all were set: toggling sets";
    EXPECT_FALSE(tree.TestLayerBit(99, kLayerVisible));
    EXPECT_FALSE(tree.SetBitOnLayers(1, kLayerLocked, kLayerTypeSymbol, true, -1));
    EXPECT_TRUE(tree.SetBitOnLayers(1, kLayerLocked, kAllLayerTypes, true, -1));
    EXPECT_TRUE(tree.TestLayerBit(a, kLayerLocked));
}

TEST_F(LayerTreeTest, RenameAndMove) {
    uint16_t a = Make(u"A"), b = Make(u"B"), c = Make(u"C");
    tree.SetLayerName(b, String(u"Bee"));
    EXPECT_TRUE(Name(b).EqualsWide(u"Bee"));
    tree.SetLayerName(77, String(u"x"));
    EXPECT_TRUE(tree.MoveLayerUp(c));
    EXPECT_EQ(Walk(kAllLayerTypes, true), (std::vector<uint16_t>{a, c, b}));
    EXPECT_FALSE(tree.MoveLayerUp(a)) << "nothing before the first";
    EXPECT_TRUE(tree.MoveLayerDown(a));
    EXPECT_TRUE(tree.MoveLayerDown(a));
    EXPECT_FALSE(tree.MoveLayerDown(a));
    EXPECT_EQ(Walk(kAllLayerTypes, true), (std::vector<uint16_t>{c, b, a}));
    EXPECT_EQ(tree.GetItem(c)->prevSibling, nullptr);
    EXPECT_EQ(tree.GetItem(a)->nextSibling, nullptr);
    EXPECT_EQ(tree.GetItem(kRootLayer)->firstChild, tree.GetItem(c));
}

TEST_F(LayerTreeTest, DeleteDestroysTheSubtreeAndItsEntities) {
    uint16_t work = Make(u"Work"), a = Make(u"A"), child = Make(u"Child", a), after = Make(u"After");
    tree.SetWorkLayer(work);
    EXPECT_FALSE(tree.DeleteLayer(work, false)) << "the work layer cannot be deleted";
    EXPECT_FALSE(tree.DeleteLayer(kRootLayer, false));
    EXPECT_FALSE(tree.DeleteLayer(200, false));

    TestEntity* free = drawing.Add();
    free->SetLayer(child);
    TestEntity* owned = drawing.Add();
    owned->SetLayer(a);
    owned->attributes.ownerState = 1;
    TestEntity* maker = drawing.Add();
    maker->SetLayer(work);
    CreateLink(maker, owned, 20, 0, 2);
    TestEntity* kept = drawing.Add();
    kept->SetLayer(after);
    EXPECT_TRUE(tree.LayerHasEntities(a));

    EXPECT_TRUE(tree.DeleteLayer(a, false));
    EXPECT_FALSE(tree.FindLayer(a));
    EXPECT_FALSE(tree.FindLayer(child));
    EXPECT_EQ(tree.layerItems[a], nullptr);
    EXPECT_EQ(free->attributes.erased, kErasedUndoable);
    EXPECT_EQ(owned->attributes.erased, kErasedNone) << "an owned entity with links moves to the work layer";
    EXPECT_EQ(owned->GetLayer(), work);
    EXPECT_EQ(kept->attributes.erased, kErasedNone);
    EXPECT_EQ(Walk(kAllLayerTypes, true), (std::vector<uint16_t>{work, after}));
    EXPECT_EQ(Make(u"New"), 5) << "ids are not reused";
}

TEST_F(LayerTreeTest, DeletingAnAncestorOfTheWorkLayerPassesTheRoleUp) {
    uint16_t a = Make(u"A"), b = Make(u"B", a);
    tree.SetWorkLayer(b);
    EXPECT_TRUE(tree.DeleteLayer(a, false));
    EXPECT_EQ(tree.GetWorkLayer(), kRootLayer);
    EXPECT_TRUE(tree.TestLayerBit(kRootLayer, kLayerWork));
}

TEST_F(LayerTreeTest, CountsFollowTheDrawing) {
    uint16_t a = Make(u"A"), b = Make(u"B", a);
    drawing.Add()->SetLayer(b);
    TestEntity* member = drawing.Add();
    member->SetLayer(a);
    member->attributes.ownerState = 2;
    int32_t ownFree = -1, totalFree = -1, ownOwned = -1, totalOwned = -1;
    tree.CountLayerEntities(a, &ownFree, &totalFree, &ownOwned, &totalOwned, false);
    EXPECT_EQ(ownFree, 0);
    EXPECT_EQ(totalFree, 1);
    EXPECT_EQ(ownOwned, 1);
    EXPECT_EQ(totalOwned, 1);
    EXPECT_TRUE(tree.LayerHasFreeEntities(a));
    drawing.Add()->SetLayer(a);
    tree.CountLayerEntities(a, &ownFree, nullptr, nullptr, nullptr, false);
    EXPECT_EQ(ownFree, 0) << "counts are kept until marked stale";
    RefreshLayerDisplays(1024, 0);
    tree.CountLayerEntities(a, &ownFree, nullptr, nullptr, nullptr, false);
    EXPECT_EQ(ownFree, 1);
}

TEST_F(LayerTreeTest, IsolateAndStepTheWorkLayer) {
    uint16_t a = Make(u"A"), b = Make(u"B", a), symbol = Make(u"S", kRootLayer, kLayerTypeSymbol),
             c = Make(u"C");
    EXPECT_TRUE(IsolateLayer(b, 3));
    EXPECT_EQ(tree.GetWorkLayer(), b);
    EXPECT_TRUE(tree.IsLayerVisible(b));
    EXPECT_FALSE(tree.IsLayerVisible(a)) << "isolating hides the work layer's ancestors too";
    EXPECT_FALSE(tree.IsLayerVisible(c));
    EXPECT_FALSE(tree.IsLayerVisible(symbol));
    EXPECT_FALSE(IsolateLayer(99, 3));

    EXPECT_EQ(SelectNextWorkLayer(2), c) << "symbol layers are skipped";
    EXPECT_FALSE(tree.IsLayerVisible(b)) << "mode 2 only moves the work layer";
    EXPECT_EQ(SelectPreviousWorkLayer(2), b);
    EXPECT_EQ(SelectPreviousWorkLayer(2), a);
    EXPECT_EQ(SelectPreviousWorkLayer(2), kNoLayer);
    EXPECT_EQ(tree.GetWorkLayer(), a);
    tree.SetAllLayersVisible(true, kAllLayerTypes, true, -1);
    EXPECT_EQ(SelectNextWorkLayer(1), b);
    EXPECT_FALSE(tree.TestLayerBit(a, kLayerVisible)) << "mode 1 hides the other ordinary layers";
    EXPECT_FALSE(tree.TestLayerBit(c, kLayerVisible));
    EXPECT_TRUE(tree.TestLayerBit(symbol, kLayerVisible));
    EXPECT_EQ(SelectNextWorkLayer(2), c);
    EXPECT_EQ(SelectNextWorkLayer(2), kNoLayer);
}

TEST_F(LayerTreeTest, DefaultLayersAndReset) {
    tree.CreateDefaultLayers(false);
    EXPECT_EQ(tree.CountLayers(kAllLayerTypes, true, -1), 3);
    EXPECT_EQ(tree.GetWorkLayer(), 3);
    for (uint16_t id : {1, 2, 3})
        EXPECT_TRUE(tree.IsLayerVisible(id)) << id;
    tree.Reset(false, false);
    EXPECT_EQ(tree.CountLayers(kAllLayerTypes, true, -1), 0);
    EXPECT_EQ(tree.GetWorkLayer(), kNoLayer);
    EXPECT_TRUE(Name(0).EqualsWide(u"ROOT"));
}

// --- File ---

namespace {

// A small tree: A { A1 { A11 } , A2 }, B(symbol), with colours, flags and notes.
void BuildSample(LayerTree& tree) {
    String a(u"A"), a1(u"A1"), a11(u"A11"), a2(u"A\u00e92"), b(u"B");
    uint16_t idA = tree.CreateLayer(&a, kRootLayer, false);
    uint16_t idA1 = tree.CreateLayer(&a1, idA, false);
    tree.CreateLayer(&a11, idA1, false);
    tree.CreateLayer(&a2, idA, false);
    uint16_t idB = tree.CreateSymbolLayer(&b, kRootLayer, false);
    tree.SetLayerColor(idA1, RgbColor{200, 100, 50});
    tree.SetLayerLocked(idB, true);
    tree.GetItem(idA)->layerNote = u"note";
    tree.SetWorkLayer(idA1);
}

std::vector<uint8_t> Written(const LayerTree& tree, int encoding, int fileVersion) {
    std::FILE* file = std::tmpfile();
    tree.WriteLayers(file, static_cast<int16_t>(encoding), fileVersion);
    std::vector<uint8_t> bytes = Contents(file);
    std::fclose(file);
    return bytes;
}

} // namespace

TEST_F(LayerTreeTest, GoldenBinaryRecords) {
    String a(u"A");
    tree.SetWorkLayer(tree.CreateLayer(&a, kRootLayer, false));
    const std::vector<uint8_t> expected = {
        0xFF,                               // marker
        0x00, 0x01,                         // class version
        0x00, 0x00, 0x00, 0x01,             // work layer
        0x00, 0x02,                         // record version (file version 9 and later)
        0x00, 0x01, 0x00, 0x41, 0x00, 0x00, // name "A" as counted UTF-16
        0x00, 0x00, 0x00, 0x01,             // id
        0x00, 0x00, 0x00, 0x01,             // parent (present)
        0x00, 0x00, 0x00, 0x00,             // previous sibling
        0x00, 0x00, 0x00, 0x00,             // next sibling
        0x00, 0x00, 0x00, 0x00,             // first child
        0x01, 0x01, 0x01,                   // colour
        0x00, 0x01,                         // bit field version
        0x38, 0x00, 0x00, 0x02,             // flags: work, visible, selectable, ordinary
        0x00, 0x00,                         // empty note
    };
    SaveVersion version(13);
    EXPECT_EQ(Written(tree, kFileBinaryDrawing, 13), expected);

    // File version 8: record version 1 with 8-bit names.
    SaveVersion older(8);
    std::vector<uint8_t> v8 = Written(tree, kFileBinaryDrawing, 8);
    ASSERT_GT(v8.size(), 13u);
    EXPECT_EQ((std::vector<uint8_t>(v8.begin() + 7, v8.begin() + 13)),
              (std::vector<uint8_t>{0x00, 0x01, 0x00, 0x01, 0x41, 0x00}));
}

TEST_F(LayerTreeTest, GoldenTextRecords) {
    String a(u"A");
    tree.SetWorkLayer(tree.CreateLayer(&a, kRootLayer, false));
    SaveVersion version(13);
    Bytes written = Written(tree, kFileTextDrawing, 13);
    const std::string expected = "-1\r\n\r\n# LayerClass\r\n1 1 \r\n"
                                 "  # LayerItem\r\n  2 1 A\r\n"
                                 "1 00000001 00000000 00000000 00000000 \r\n"
                                 "    # RGB8\r\n    1 1 1 \r\n    #\r\n\r\n"
                                 "    # vekBitField\r\n    1 939524098 \r\n    #\r\n"
                                 "0 \r\n  #\r\n\r\n#\r\n";
    EXPECT_EQ(std::string(written.begin(), written.end()), expected);
}

TEST_F(LayerTreeTest, RoundTripInBothEncodingsAndVersions) {
    BuildSample(tree);
    for (int encoding : {kFileTextDrawing, kFileBinaryDrawing}) {
        for (int16_t fileVersion : {8, 13}) {
            SaveVersion version(fileVersion);
            std::FILE* file = std::tmpfile();
            tree.WriteLayers(file, static_cast<int16_t>(encoding), fileVersion);
            std::rewind(file);
            LayerTree read;
            TestEntity* entity = drawing.Add();
            entity->SetLayer(3);
            ASSERT_TRUE(read.ReadLayers(file, static_cast<int16_t>(encoding), entity, 3, nullptr, true))
                << encoding << " " << fileVersion;
            std::fclose(file);
            std::vector<uint16_t> ids;
            read.CollectLayers(ids, kAllLayerTypes, true, -1);
            ASSERT_EQ(ids.size(), 5u);
            for (size_t i = 0; i < ids.size(); ++i) {
                const LayerItem* was = tree.GetItem(static_cast<uint16_t>(i + 1));
                const LayerItem* now = read.GetItem(ids[i]);
                EXPECT_TRUE(now->layerName.Equals(was->layerName)) << i;
                EXPECT_EQ(now->layerFlags, was->layerFlags) << i;
                EXPECT_TRUE(now->layerColor.Equals(was->layerColor)) << i;
                EXPECT_TRUE(now->layerNote.Equals(was->layerNote)) << i;
                EXPECT_EQ(read.GetParentId(ids[i]), tree.GetParentId(static_cast<uint16_t>(i + 1))) << i;
            }
            EXPECT_EQ(read.GetWorkLayer(), 2);
            EXPECT_EQ(entity->GetLayer(), 3) << "a mapped layer keeps its entities";
            // Written again, the layers are byte for byte the same.
            EXPECT_EQ(Written(read, encoding, fileVersion), Written(tree, encoding, fileVersion));
            drawing.list.Clear(true);
        }
    }
}

TEST_F(LayerTreeTest, InsertPutsUnknownLayersIntoOneLostLayersContainer) {
    BuildSample(tree);
    SaveVersion version(13);
    std::FILE* file = std::tmpfile();
    tree.WriteLayers(file, kFileBinaryDrawing, 13);
    std::rewind(file);
    LayerTree target;
    String existing(u"Mine");
    target.SetWorkLayer(target.CreateLayer(&existing, kRootLayer, false));
    TestEntity* onKnown = drawing.Add();
    onKnown->SetLayer(3);
    TestEntity* lostA = drawing.Add();
    lostA->SetLayer(40);
    TestEntity* lostB = drawing.Add();
    lostB->SetLayer(41);
    TestEntity* lostAgain = drawing.Add();
    lostAgain->SetLayer(40);
    String importName(u"Part");
    ASSERT_TRUE(target.ReadLayers(file, kFileBinaryDrawing, onKnown, 3, &importName, true));
    std::fclose(file);
    uint16_t container = target.FindLayerByNameAny(importName, false, -1);
    ASSERT_NE(container, kNoLayer);
    EXPECT_EQ(target.GetWorkLayer(), 1) << "an insert keeps the work layer";
    EXPECT_TRUE(target.IsDescendant(onKnown->GetLayer(), container, 0, nullptr));
    String name;
    target.GetLayerName(onKnown->GetLayer(), name);
    EXPECT_TRUE(name.EqualsWide(u"A11"));
    EXPECT_NE(lostA->GetLayer(), lostB->GetLayer());
    EXPECT_EQ(lostA->GetLayer(), lostAgain->GetLayer());
    uint16_t lostContainer = target.GetParentId(lostA->GetLayer());
    EXPECT_EQ(lostContainer, target.GetParentId(lostB->GetLayer()));
    EXPECT_EQ(target.GetParentId(lostContainer), container);
    String expected;
    expected.Format(u"%s_%s_%lu", StringRef(745).GetString(), StringRef(2112).GetString(), 40u);
    EXPECT_TRUE(target.GetLayerName(lostA->GetLayer(), name).Equals(expected));
}

TEST_F(LayerTreeTest, OldFixedTable) {
    // Marker byte 0 (old form), work slot 2, two spare shorts, then the 256-slot tables.
    std::vector<uint8_t> bytes = {0, 0, 2, 0, 0, 0, 0};
    auto slots = [&](uint8_t value, int width, std::vector<int> set, uint8_t setValue) {
        for (int i = 0; i < 256; ++i) {
            bool on = std::find(set.begin(), set.end(), i) != set.end();
            for (int k = 0; k < width; ++k)
                bytes.push_back(k == width - 1 ? (on ? setValue : value) : 0);
        }
    };
    slots(0, 1, {2}, 1);    // visible
    slots(0, 1, {}, 0);     // skipped
    slots(0, 4, {2, 7}, 1); // names present
    slots(0, 1, {7}, 1);    // locked
    slots(255, 1, {2}, 2);  // colour index
    for (int i = 0; i < 256; ++i) {
        const char* name = i == 2 ? "Walls" : i == 7 ? "Doors" : "";
        int n = static_cast<int>(std::strlen(name));
        bytes.push_back(0);
        bytes.push_back(static_cast<uint8_t>(n));
        for (int k = 0; k < n; ++k)
            bytes.push_back(static_cast<uint8_t>(name[k]));
    }
    SaveVersion version(8);
    std::FILE* file = FileOf(bytes);
    TestEntity* entity = drawing.Add();
    entity->SetLayer(7);
    ASSERT_TRUE(tree.ReadLayers(file, kFileBinaryDrawing, entity, 1, nullptr, true));
    std::fclose(file);
    uint16_t walls = tree.FindLayerByNameAny(String(u"Walls"), true, -1);
    uint16_t doors = tree.FindLayerByNameAny(String(u"Doors"), true, -1);
    ASSERT_NE(walls, kNoLayer);
    ASSERT_NE(doors, kNoLayer);
    EXPECT_EQ(tree.GetWorkLayer(), walls);
    EXPECT_TRUE(tree.TestLayerBit(doors, kLayerLocked));
    EXPECT_FALSE(tree.TestLayerBit(doors, kLayerVisible));
    EXPECT_EQ(entity->GetLayer(), doors);
}

TEST_F(LayerTreeTest, DamagedInputFailsWithoutACrash) {
    BuildSample(tree);
    SaveVersion version(13);
    std::vector<uint8_t> whole = Written(tree, kFileBinaryDrawing, 13);
    for (size_t keep = 0; keep < whole.size(); ++keep) {
        std::FILE* file = FileOf(std::vector<uint8_t>(whole.begin(), whole.begin() + keep));
        LayerTree read;
        EXPECT_FALSE(read.ReadLayers(file, kFileBinaryDrawing, nullptr, 3, nullptr, true)) << keep;
        EXPECT_LE(read.CountLayers(kAllLayerTypes, true, -1), 5) << keep;
        std::fclose(file);
    }
    std::vector<uint8_t> text = Written(tree, kFileTextDrawing, 13);
    for (size_t keep = 0; keep < text.size(); ++keep) {
        std::FILE* file = FileOf(std::vector<uint8_t>(text.begin(), text.begin() + keep));
        LayerTree read;
        bool result = read.ReadLayers(file, kFileTextDrawing, nullptr, 3, nullptr, true);
        if (keep == 0 || text[keep - 1] == '\n') {
            EXPECT_FALSE(result) << keep;
        }
        EXPECT_LE(read.CountLayers(kAllLayerTypes, true, -1), 5) << keep;
        CloseTextDrawingFile(file); // a reader that fails leaves its groups open
    }
    // An unknown record version (byte 8 is the low byte of the first record's version) ends the layers.
    std::vector<uint8_t> badVersion = whole;
    badVersion[8] = 3;
    std::FILE* file = FileOf(badVersion);
    LayerTree read;
    TestEntity* entity = drawing.Add();
    EXPECT_FALSE(read.ReadLayers(file, kFileBinaryDrawing, entity, 3, nullptr, false));
    std::fclose(file);
    EXPECT_EQ(read.CountLayers(kAllLayerTypes, true, -1), 1) << "only the work layer made for the entities";
    EXPECT_EQ(entity->GetLayer(), read.GetWorkLayer());
    // An unknown class version reads no layers.
    std::vector<uint8_t> badClass = whole;
    badClass[2] = 9;
    file = FileOf(badClass);
    LayerTree none;
    EXPECT_FALSE(none.ReadLayers(file, kFileBinaryDrawing, nullptr, 3, nullptr, true));
    std::fclose(file);
    EXPECT_EQ(none.CountLayers(kAllLayerTypes, true, -1), 0);
    // A wild name count in the old table.
    std::vector<uint8_t> old(7 + 256 * 8, 0);
    old.push_back(0x7F);
    old.push_back(0xFF);
    file = FileOf(old);
    LayerTree oldTree;
    EXPECT_FALSE(oldTree.ReadLayers(file, kFileBinaryDrawing, nullptr, 1, nullptr, true));
    std::fclose(file);
}
