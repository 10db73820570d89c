// The hotspot: its label box and actions, its record in both versions and encodings, and its undo image.
#include "Model/HotspotEntity.h"

#include "DrawingWindowFixture.h"
#include "Files/FileTypes.h"
#include "Files/FileValues.h"
#include "Model/LayerTree.h"
#include "RecordFiles.h"
#include "TestEntity.h"
#include "UserIo/UndoList.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Puts a layer tree of its own in place of the global one, with layers A, B and C and A as the
// work layer, and keeps the pixel position of the hotspot's anchor in sx, sy. The tests give boxes
// and clicks as offsets from that position, so they hold whatever the view's scale.
class HotspotBoxTest : public DrawingWindowFixture {
protected:
    void SetUp() override {
        DrawingWindowFixture::SetUp();
        savedLayers_ = gLayers;
        gLayers = &tree;
        String a(u"A"), b(u"B"), c(u"C");
        // The order of creation matters: ActionsRunInTheirOrder expects B to be the layer after A.
        layerA = tree.CreateLayer(&a, kRootLayer, false);
        layerB = tree.CreateLayer(&b, kRootLayer, false);
        layerC = tree.CreateLayer(&c, kRootLayer, false);
        tree.SetWorkLayer(layerA);
        const Vec3 anchor{20, 30, 0};
        hotspot.SetPoints(&anchor, 1);
        gCurrentView->PointToScreen(anchor, &sx, &sy);
    }
    void TearDown() override {
        // The tree is a member and dies with the fixture, so the global pointer must go back
        // before that.
        gLayers = savedLayers_;
        DrawingWindowFixture::TearDown();
    }

    LayerTree tree;
    uint16_t layerA = 0, layerB = 0, layerC = 0;
    HotspotEntity hotspot;
    int32_t sx = 0, sy = 0;

private:
    LayerTree* savedLayers_ = nullptr;
};

} // namespace

TEST(Hotspot, Defaults) {
    HotspotEntity hotspot;
    EXPECT_EQ(hotspot.Kind(), 28);
    EXPECT_TRUE(hotspot.label.EqualsWide(u"HOT"));
    EXPECT_TRUE(hotspot.layerName.EqualsWide(u"Layer1"));
    EXPECT_EQ(hotspot.labelWidth, 0);
    EXPECT_EQ(hotspot.actions, 0u);
    EXPECT_EQ(hotspot.viewCode, 0);
}

TEST(Hotspot, ViewCodesChooseStandardViews) {
    // Codes 1 to 4 give views 3, 4, 5 and 9; 0 and 5 lie just outside that range and both give 0.
    const int expected[] = {0, 3, 4, 5, 9, 0};
    for (int code = 0; code <= 5; ++code)
        EXPECT_EQ(StandardViewOfCode(code), expected[code]) << code;
}

// The box is the label's width with 10 pixels added at either side, centred on the anchor: 40 + 2
// * 10 = 60 wide, so it reaches 30 pixels left and right, and 10 up and down.
TEST_F(HotspotBoxTest, FortyPixelLabelGivesSixtyByTwentyBox) {
    hotspot.labelWidth = 40;
    HotspotBox box{};
    ASSERT_TRUE(hotspot.GetLabelBox(false, &box));
    EXPECT_EQ(box.left, sx - 30);
    EXPECT_EQ(box.right, sx + 30);
    EXPECT_EQ(box.top, sy - 10);
    EXPECT_EQ(box.bottom, sy + 10);

    // The edges themselves are misses: an offset of 30 across or 10 down gives 0, while 29 and 9
    // still hit. The hotspot has no actions here, so the clicks leave the layers alone.
    struct Click {
        int32_t dx, dy;
        int16_t hit;
    } clicks[] = {{-30, 0, 0}, {30, 0, 0}, {0, -10, 0}, {0, 10, 0}, {-29, 9, 1}, {29, -9, 1}, {0, 0, 1}};
    for (const Click& c : clicks)
        EXPECT_EQ(hotspot.Activate(sx + c.dx, sy + c.dy), c.hit) << c.dx << ", " << c.dy;
}

// With no text only the margins remain, 10 + 10 pixels across, which equals the fixed height.
TEST_F(HotspotBoxTest, EmptyLabelDrawsTwentyPixelsSquare) {
    hotspot.label = u"";
    HotspotBox box{};
    ASSERT_TRUE(hotspot.GetLabelBox(true, &box));
    EXPECT_EQ(box.right - box.left, 20);
    EXPECT_EQ(box.bottom - box.top, 20);
}

TEST_F(HotspotBoxTest, ActionsRunInTheirOrder) {
    hotspot.labelWidth = 40;
    // Both bits are set on purpose. A step back after the step forward would leave B again, so B
    // as the work layer shows that the second action was passed over.
    hotspot.actions = kHotspotNextLayer | kHotspotPreviousLayer;
    ASSERT_EQ(hotspot.Activate(sx, sy), 1);
    EXPECT_EQ(tree.GetWorkLayer(), layerB) << "only the next-layer action runs";
    EXPECT_FALSE(tree.IsLayerVisible(layerA));

    // Goes on from the state the first click left, with B as the work layer. The layer to isolate
    // is found by its name, C, and B is hidden in turn.
    hotspot.actions = kHotspotIsolateLayer | kHotspotStandardView;
    hotspot.layerName = u"C";
    hotspot.viewCode = 2;
    ASSERT_EQ(hotspot.Activate(sx, sy), 1);
    EXPECT_EQ(tree.GetWorkLayer(), layerC);
    EXPECT_TRUE(tree.IsLayerVisible(layerC));
    EXPECT_FALSE(tree.IsLayerVisible(layerB));

    hotspot.actions = 0;
    EXPECT_EQ(hotspot.Activate(sx, sy), 1) << "a hit without actions still counts";
    EXPECT_EQ(hotspot.Activate(sx + 100, sy), 0);
}

TEST(Hotspot, RecordVersionsRoundTripInBothEncodings) {
    DrawingFixture drawing;
    const String longLabel(u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd"); // 40 characters
    for (int encoding : {kFileTextDrawing, kFileBinaryDrawing}) {
        // Versions 8 and 9 lie on the two sides of the format change: 8 writes record version 1,
        // and 9 writes record version 2.
        for (int fileVersion : {8, 9}) {
            SCOPED_TRACE(testing::Message() << "encoding " << encoding << ", file version " << fileVersion);
            SaveVersion version(static_cast<int16_t>(fileVersion));
            HotspotEntity written;
            written.label = longLabel;
            written.labelWidth = 44;
            written.actions = 0x18;
            written.viewCode = 3;
            // Text files keep wide characters up to 255 only.
            const bool wide = fileVersion >= 9 && encoding == kFileBinaryDrawing;
            // U+0141 and U+20AC lie above 255, so they are tried only where wide characters
            // survive; U+00E9 is 233 and fits the other three combinations.
            written.layerName = wide ? String(u"\u0141ayer \u20ac") : String(u"Layer \u00e9");
            std::FILE* file = std::tmpfile();
            ASSERT_EQ(written.WriteData(file, static_cast<int16_t>(encoding), fileVersion), kRecordDone);
            std::rewind(file);
            // Steps over the size so that the next value read is the record version. ReadData
            // takes the record from its start, hence the second rewind.
            ReadRecordSize(file, encoding);
            EXPECT_EQ(ReadShortValue(file, encoding), fileVersion >= 9 ? 2 : 1);
            std::rewind(file);
            HotspotEntity read;
            ASSERT_EQ(read.ReadData(file, static_cast<int16_t>(encoding)), kRecordDone);
            std::fclose(file);
            // The 40 characters are cut to 31, ending at the digit 4, in both versions and
            // encodings. In version 1 that leaves one byte of the 32 for the closing zero.
            EXPECT_EQ(read.label.Length(), 31);
            EXPECT_TRUE(read.label.Equals(longLabel.Mid(0, 31)));
            EXPECT_EQ(read.labelWidth, 44);
            EXPECT_EQ(read.actions, 0x18u);
            EXPECT_EQ(read.viewCode, 3);
            EXPECT_TRUE(read.layerName.Equals(written.layerName));
        }
    }
}

TEST(Hotspot, VersionOneTextsAreThirtyTwoBytes) {
    SaveVersion version(8);
    HotspotEntity hotspot;
    std::FILE* file = std::tmpfile();
    hotspot.WriteData(file, kFileBinaryDrawing, 8);
    const Bytes bytes = Contents(file);
    std::fclose(file);
    // Length, version, 32 bytes, width, actions, view code, 32 bytes.
    ASSERT_EQ(bytes.size(), 4u + 2 + 32 + 2 + 4 + 2 + 32);
    // The label starts after the length and version, at 4 + 2 = 6. HOT fills bytes 6 to 8, so byte
    // 9 is its closing zero; the layer name follows the three numbers at 6 + 32 + 8 = 46.
    EXPECT_EQ(bytes[6], 'H');
    EXPECT_EQ(bytes[9], 0);
    EXPECT_EQ(bytes[6 + 32 + 8], 'L');
}

TEST(Hotspot, UnknownRecordVersionIsNotThis) {
    std::FILE* file = std::tmpfile();
    // Builds a record that holds nothing but its version, 3, one above the highest that is
    // written. ReadData must turn it down and leave the fields at their defaults.
    const long start = BeginSizedRecord(file, kFileBinaryDrawing);
    WriteShortValue(file, kFileBinaryDrawing, 3);
    EndSizedRecord(file, kFileBinaryDrawing, start);
    std::rewind(file);
    HotspotEntity hotspot;
    EXPECT_EQ(hotspot.ReadData(file, kFileBinaryDrawing), kRecordNotThis);
    EXPECT_TRUE(hotspot.label.EqualsWide(u"HOT"));
    std::fclose(file);
}

TEST(Hotspot, UndoOfTheOwnFieldsReleasesTheImageTexts) {
    DrawingFixture drawing;
    UndoList undo;
    UndoList* saved = gUndoList;
    gUndoList = &undo;
    auto* hotspot = new HotspotEntity;
    const Vec3 anchor{1, 2, 3};
    hotspot->SetPoints(&anchor, 1);
    drawing.list.AddEntity(hotspot);

    undo.InitList(u"Edit ");
    // The image has to be taken before the fields change, and while the list is open.
    hotspot->RecordUndo(7, 0);
    undo.CloseList();
    hotspot->label = u"Changed";
    hotspot->actions = 0x04;
    undo.Undo(1, 0);
    EXPECT_TRUE(hotspot->label.EqualsWide(u"HOT"));
    EXPECT_EQ(hotspot->actions, 0u);
    // "Changed" was set after the recording, so redo can bring it back only because undo kept the
    // values it replaced.
    undo.Redo(1, 0);
    EXPECT_TRUE(hotspot->label.EqualsWide(u"Changed"));
    // Freeing the groups releases the copies the images hold (the sanitizer build finds a leak or a
    // double release).
    undo.ClearAll();
    gUndoList = saved;
}

TEST(Hotspot, DuplicateMovesTheAnchorAndCopiesTheFields) {
    DrawingFixture drawing;
    HotspotEntity source;
    const Vec3 anchor{1, 2, 3};
    source.SetPoints(&anchor, 1);
    source.label = u"Next";
    source.actions = 0x01;
    Transform move;
    move.Translate(move, 10, 0, 0);
    // The label and actions differ from a new hotspot's defaults, so a copy that missed them would
    // show. The move takes x from 1 to 11, and the copy gets an entity id of its own.
    DrawingEntity* copy = source.Duplicate(&move);
    ASSERT_NE(copy, nullptr);
    auto* hotspot = static_cast<HotspotEntity*>(copy);
    EXPECT_EQ(hotspot->points[0].x, 11);
    EXPECT_TRUE(hotspot->label.EqualsWide(u"Next"));
    EXPECT_EQ(hotspot->actions, 0x01u);
    EXPECT_NE(hotspot->attributes.entityId, source.attributes.entityId);
    copy->DeleteThis(1);
}

TEST(Hotspot, TypedCoordinatesWithoutAPromptEntityMakeAHotspot) {
    DrawingFixture drawing;
    UndoList undo;
    UndoList* saved = gUndoList;
    gUndoList = &undo;
    const String texts[6] = {String(u"1.5"), String(u"-2"), String(u"3"), String(), String(), String()};
    // With no entity given, the first three texts become the anchor's x, y and z, and the new
    // hotspot joins the drawing's list.
    OnPointPromptInput(texts, nullptr, 0, 0);
    ASSERT_NE(drawing.list.head, nullptr);
    DrawingEntity* made = drawing.list.head->entity;
    ASSERT_EQ(made->Kind(), kHotspotKind);
    ASSERT_EQ(made->pointCount, 1);
    EXPECT_EQ(made->points[0].x, 1.5);
    EXPECT_EQ(made->points[0].y, -2);
    EXPECT_EQ(made->points[0].z, 3);
    // Making the hotspot forms a single group, so one undo step takes it back.
    EXPECT_EQ(undo.CountGroups(), 1);
    undo.Undo(1, 0);
    // Undo marks the hotspot erased but does not free it, so the pointer can still be read here,
    // before the groups are cleared.
    EXPECT_TRUE(made->IsErased()) << "undo takes the new hotspot back";
    undo.ClearAll();
    gUndoList = saved;
}
