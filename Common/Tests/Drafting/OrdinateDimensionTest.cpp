// Ordinate dimensions: the jogged leader, the measurement from the chain's origin, the chain the tool
// makes, and transform and duplicate of one read back from a file.
#include "Drafting/OrdinateDimension.h"

#include "Drafting/DimensionTools.h"
#include "Drafting/Fonts.h"
#include "Drafting/OrdinateTools.h"
#include "Drafting/TextEntity.h"
#include "DraftingFixture.h"
#include "Files/FileValues.h"
#include "Foundation/DynArray.h"
#include "Foundation/Transform.h"
#include "Model/EntityLink.h"
#include "Model/LayerTree.h"
#include "UserIo/UndoList.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

void ExpectFloatPoint(const DimensionEntity& d, int i, double x, double y, const std::string& what) {
    ASSERT_GT(d.floatPointCount, i) << what;
    EXPECT_NEAR(d.floatPoints[i].x, x, 1e-6) << what;
    EXPECT_NEAR(d.floatPoints[i].y, y, 1e-6) << what;
}

std::unique_ptr<OrdinateDimension> MakeOrdinate(uint8_t subtype, const Vec3& p0, const Vec3& p1,
                                                const Vec3& p2) {
    auto d = std::make_unique<OrdinateDimension>();
    d->attributes.subtype = subtype;
    d->style.fontId = int16_t(kStrokeFontId);
    d->style.fontHeight = 0.25;
    d->style.extensionGap = 0.0625;
    d->style.textPlacement = 1;
    d->style.textToleranceType = 1;
    d->style.dimFlags = 0;
    const Vec3 points[3] = {p0, p1, p2};
    d->SetPoints(points, 3);
    return d;
}

class OrdinateDimensionTest : public DraftingFixture {};

TEST_F(OrdinateDimensionTest, TheLeaderJogsAcrossToItsText) {
    auto d = MakeOrdinate(96, {0, 0, 0}, {2, 1, 0}, {2, 3, 0});
    ASSERT_EQ(d->Regenerate(), 1);
    ExpectFloatPoint(*d, 0, 2, 1.0625, "D0");
    ExpectFloatPoint(*d, 1, 2, 1.5625, "D1");
    ExpectFloatPoint(*d, 2, 2, 2.4375, "D2");
    ExpectFloatPoint(*d, 3, 2, 2.9375, "D3");
    d->points[2] = Vec3{2.5, 3, 0};
    ASSERT_EQ(d->Regenerate(), 1);
    ExpectFloatPoint(*d, 1, 2, 1.5625, "D1 before the jog");
    ExpectFloatPoint(*d, 2, 2.5, 2.4375, "D2 after the jog");
    // Downward the gaps and quarter legs turn round.
    d->points[2] = Vec3{2, -1, 0};
    ASSERT_EQ(d->Regenerate(), 1);
    ExpectFloatPoint(*d, 0, 2, 0.9375, "D0 downward");
    ExpectFloatPoint(*d, 3, 2, -0.9375, "D3 downward");

    DynArray list(sizeof(DrawingEntity*), 8);
    const int32_t texts = d->GetSubEntity(0) ? 1 : 0;
    EXPECT_EQ(d->Explode(list), texts + 3);
    for (int i = 0; i < list.GetCount(); ++i)
        (*static_cast<DrawingEntity**>(list.At(i)))->DeleteThis(1);
}

TEST_F(OrdinateDimensionTest, ItMeasuresFromTheOrigin) {
    auto d = MakeOrdinate(96, {1, 0, 0}, {3.5, 2, 0}, {3.5, 4, 0});
    EXPECT_NEAR(d->GetMeasurement(), 2.5, 1e-12);
    auto negative = MakeOrdinate(96, {1, 0, 0}, {-0.5, 2, 0}, {-0.5, 4, 0});
    EXPECT_NEAR(negative->GetMeasurement(), 1.5, 1e-12) << "the negative side measures a positive distance";
    auto vertical = MakeOrdinate(97, {1, 0, 0}, {3.5, 2, 0}, {5, 2, 0});
    EXPECT_NEAR(vertical->GetMeasurement(), 2, 1e-12);
    auto origin = MakeOrdinate(96, {1, 0, 0}, {3.5, 2, 0}, {3.5, 4, 0});
    origin->style.dimFlags = 0x10;
    EXPECT_NEAR(origin->GetMeasurement(), 0, 1e-12);
    EXPECT_EQ(origin->points[1].x, 1) << "the origin's second point is its first";
}

class OrdinateToolTest : public DraftingFixture {
protected:
    void SetUp() override {
        DraftingFixture::SetUp();
        layers = std::make_unique<LayerTree>(true);
        savedLayers = gLayers;
        gLayers = layers.get();
        savedUndo = gUndoList;
        gUndoList = &undo;
        LoadDimensionDefaults();
        gOrdinateBase = nullptr;
    }
    void TearDown() override {
        gOrdinateBase = nullptr;
        undo.ClearAll();
        drawing.Clear(true);
        gUndoList = savedUndo;
        gLayers = savedLayers;
        layers.reset();
        gDefaultDimStyle = DimensionStyle().Init(-1);
        DraftingFixture::TearDown();
    }
    std::unique_ptr<LayerTree> layers;
    UndoList undo;
    LayerTree* savedLayers = nullptr;
    UndoList* savedUndo = nullptr;
};

TEST_F(OrdinateToolTest, TheFirstClickMakesTheBaseAndMovingItMovesTheChain) {
    const int groups = undo.CountGroups();
    DimensionEntity* base = AddChainOrdinate(0, {1, 1, 0});
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(gOrdinateBase, base);
    EXPECT_TRUE(base->style.dimFlags & 0x10);
    EXPECT_EQ(base->points[0].x, base->points[1].x);
    EXPECT_EQ(base->points[0].y, base->points[1].y);
    EXPECT_NEAR(base->GetMeasurement(), 0, 1e-12);
    DimensionEntity* next = AddChainOrdinate(0, {4, 2, 0});
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->attributes.subtype, 96);
    EXPECT_EQ(undo.CountGroups(), groups + 2);
    DrawingEntity* linked = nullptr;
    ASSERT_TRUE(FindLinkedFrom(next->links, 46, 1, &linked));
    EXPECT_EQ(linked, base);
    EXPECT_NEAR(next->GetMeasurement(), 3, 1e-12);
    EXPECT_GT(next->points[2].y, next->points[1].y) << "the text stands along the leader's axis";

    ::Transform move;
    move.SetIdentity();
    move.m[3][0] = 1;
    base->Transform(2, move, nullptr);
    EXPECT_NEAR(next->GetMeasurement(), 2, 1e-12) << "the chain measures from the moved origin";
}

// Written and read back, then scaled by 2 about the origin: points double, and the value text doubles
// once, as it does for a dimension just made.
TEST_F(OrdinateToolTest, OneReadFromAFileScalesItsTextsOnce) {
    DimensionEntity* made = AddChainOrdinate(1, {0, 0, 0});
    made = AddChainOrdinate(1, {2, 3, 0});
    ASSERT_NE(made, nullptr);
    ASSERT_NE(made->GetSubEntity(0), nullptr);
    const double height = made->GetSubEntity(0)->GetHeight(nullptr, true);
    const double font = made->style.fontHeight;

    SaveVersion version{13};
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    made->Write(file, kFileBinaryDrawing, 13);
    std::rewind(file);
    DimensionEntity read;
    ASSERT_EQ(read.Read(file, kFileBinaryDrawing), kRecordDone);
    std::fclose(file);
    ASSERT_EQ(read.attributes.subtype, 97);

    ::Transform scale;
    scale.SetIdentity();
    scale.Scale(scale, 2, 2, 2);
    scale.SetKind(kTransformScaling);
    scale.SetScale(2);
    ASSERT_EQ(scale.GetKind(), kTransformScaling);
    for (DimensionEntity* d : {made, &read}) {
        std::unique_ptr<DrawingEntity> copy(d->Duplicate(&scale));
        ASSERT_NE(copy, nullptr);
        auto* c = static_cast<DimensionEntity*>(copy.get());
        EXPECT_NEAR(c->points[1].x, 4, 1e-9);
        EXPECT_NEAR(c->points[1].y, 6, 1e-9);
        ASSERT_NE(c->GetSubEntity(0), nullptr);
        EXPECT_NEAR(c->GetSubEntity(0)->GetHeight(nullptr, true), 2 * height, 1e-9);
        EXPECT_NEAR(c->style.fontHeight, 2 * font, 1e-9);
    }
    read.Transform(2, scale, nullptr);
    ASSERT_NE(read.GetSubEntity(0), nullptr);
    EXPECT_NEAR(read.GetSubEntity(0)->GetHeight(nullptr, true), 2 * height, 1e-9) << "scaled once, not twice";
}

} // namespace
