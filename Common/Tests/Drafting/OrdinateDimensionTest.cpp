// Ordinate dimensions: the jogged leader, the measurement from the chain's origin, the chain the tool
// makes, and transform and duplicate of one read back from a file.
#include "Drafting/OrdinateDimension.h"

#include "Drafting/DimensionTools.h"
#include "Drafting/Fonts.h"
#include "Drafting/OrdinateTools.h"
#include "Drafting/TextEntity.h"
#include "DraftingFixture.h"
#include "DraftingTestSupport.h"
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
#include <vector>

namespace {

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

// Writes the dimension's record into a binary drawing file and reads it back into a plain dimension.
bool ReadBack(DimensionEntity& written, DimensionEntity& read) {
    SaveVersion version{13};
    std::FILE* file = std::tmpfile();
    if (!file)
        return false;
    written.Write(file, kFileBinaryDrawing, 13);
    std::rewind(file);
    const bool done = read.Read(file, kFileBinaryDrawing) == kRecordDone;
    std::fclose(file);
    return done;
}

// A uniform scale about the origin.
::Transform UniformScale(double factor) {
    ::Transform scale;
    scale.SetIdentity();
    scale.Scale(scale, factor, factor, factor);
    scale.SetKind(kTransformScaling);
    scale.SetScale(factor);
    return scale;
}

// What a transform changes in an ordinate dimension: its points, leader, text sizes and texts.
struct OrdinateShape {
    std::vector<Vec3> points, leader, textPoints;
    std::vector<double> textHeights;
    double fontHeight = 0, arrowLength = 0, extensionGap = 0;
};

OrdinateShape ShapeOf(const DimensionEntity& d) {
    OrdinateShape shape;
    for (int i = 0; i < d.pointCount; ++i)
        shape.points.push_back(d.points[i]);
    for (int i = 0; i < d.floatPointCount; ++i)
        shape.leader.push_back(Vec3{d.floatPoints[i].x, d.floatPoints[i].y, d.floatPoints[i].z});
    for (int slot = 0; slot < 55; ++slot)
        if (const TextEntity* text = d.GetSubEntity(slot)) {
            shape.textPoints.push_back(text->points[0]);
            shape.textHeights.push_back(text->GetHeight(nullptr, true));
        }
    shape.fontHeight = d.style.fontHeight;
    shape.arrowLength = d.style.arrowLength;
    shape.extensionGap = d.style.extensionGap;
    return shape;
}

// The shape expected of one scaled by the factor about the origin: every point and size scaled once.
OrdinateShape Scaled(OrdinateShape shape, double factor) {
    for (auto* list : {&shape.points, &shape.leader, &shape.textPoints})
        for (Vec3& p : *list)
            p = factor * p;
    for (double& h : shape.textHeights)
        h *= factor;
    shape.fontHeight *= factor;
    shape.arrowLength *= factor;
    shape.extensionGap *= factor;
    return shape;
}

void ExpectSameShape(const OrdinateShape& got, const OrdinateShape& expected, const std::string& what) {
    auto expectPoints = [&](const std::vector<Vec3>& a, const std::vector<Vec3>& b, const char* which) {
        ASSERT_EQ(a.size(), b.size()) << what << ": " << which;
        for (size_t i = 0; i < a.size(); ++i)
            EXPECT_NEAR(PointDistance(a[i], b[i]), 0, 1e-6) << what << ": " << which << " " << i;
    };
    expectPoints(got.points, expected.points, "point");
    expectPoints(got.leader, expected.leader, "leader point");
    expectPoints(got.textPoints, expected.textPoints, "text point");
    ASSERT_EQ(got.textHeights.size(), expected.textHeights.size()) << what;
    for (size_t i = 0; i < got.textHeights.size(); ++i)
        EXPECT_NEAR(got.textHeights[i], expected.textHeights[i], 1e-9) << what << ": text height " << i;
    EXPECT_NEAR(got.fontHeight, expected.fontHeight, 1e-9) << what;
    EXPECT_NEAR(got.arrowLength, expected.arrowLength, 1e-9) << what;
    EXPECT_NEAR(got.extensionGap, expected.extensionGap, 1e-9) << what;
}

// Written and read back, an ordinate dimension is a plain dimension of the family's subtype. Scaled by 2
// about the origin, in place or as a copy, it comes out as the one just made does: every point, leader
// point, text position and size doubled once. Scaling the texts by their own transform and again with
// the sizes would double the texts twice.
TEST_F(OrdinateToolTest, OneReadFromAFileScalesItsTextsOnce) {
    DimensionEntity* made = AddChainOrdinate(1, {0, 0, 0});
    made = AddChainOrdinate(1, {2, 3, 0});
    ASSERT_NE(made, nullptr);
    ASSERT_NE(made->GetSubEntity(0), nullptr);
    const OrdinateShape before = ShapeOf(*made);
    ASSERT_EQ(before.leader.size(), 4u);
    ASSERT_GT(before.textHeights[0], 0);

    DimensionEntity read;
    ASSERT_TRUE(ReadBack(*made, read));
    ASSERT_EQ(read.attributes.subtype, 97);
    ASSERT_EQ(read.Regenerate(), 1);
    ExpectSameShape(ShapeOf(read), before, "read back");

    const ::Transform scale = UniformScale(2);
    ASSERT_EQ(scale.GetKind(), kTransformScaling);
    const OrdinateShape expected = Scaled(before, 2);
    for (DimensionEntity* d : {made, &read}) {
        const std::string what = d == made ? "made" : "read back";
        std::unique_ptr<DrawingEntity> copy(d->Duplicate(&scale));
        ASSERT_NE(copy, nullptr);
        auto* c = static_cast<DimensionEntity*>(copy.get());
        EXPECT_EQ(c->attributes.subtype, 97) << what;
        ExpectSameShape(ShapeOf(*c), expected, what + ", duplicated");
        EXPECT_NEAR(c->GetMeasurement(), 2 * made->GetMeasurement(), 1e-9) << what;
        ExpectSameShape(ShapeOf(*d), before, what + ", the original of the copy");
    }
    for (DimensionEntity* d : {made, &read}) {
        d->Transform(2, scale, nullptr);
        ExpectSameShape(ShapeOf(*d), expected, d == made ? "made, transformed" : "read back, transformed");
    }
}

// An origin that cannot be regenerated: the chain's dimensions then keep what their transform made of
// them, with nothing rebuilt over it.
class FailingOrigin : public DrawingEntity {
public:
    FailingOrigin() {
        attributes.kind = 33;
        attributes.dirty = 1;
    }
    int16_t Regenerate() override { return 0; }
};

// Even when the regeneration after a scale fails, the texts of a dimension just made and of one read
// back are scaled once: by their own transform, not again with the dimension's sizes.
TEST_F(OrdinateToolTest, AScaleLeavesTheTextsScaledOnceWhenNothingIsRebuilt) {
    DimensionEntity* made = AddChainOrdinate(0, {0, 0, 0});
    made = AddChainOrdinate(0, {3, 1, 0});
    ASSERT_NE(made, nullptr);
    DimensionEntity read;
    ASSERT_TRUE(ReadBack(*made, read));
    ASSERT_EQ(read.Regenerate(), 1);

    const ::Transform scale = UniformScale(2);
    for (DimensionEntity* d : {made, &read}) {
        const std::string what = d == made ? "made" : "read back";
        const OrdinateShape before = ShapeOf(*d);
        ASSERT_FALSE(before.textHeights.empty()) << what;
        FailingOrigin origin;
        ASSERT_TRUE(CreateLink(&origin, d, 46, 0, 1));
        d->Transform(2, scale, nullptr);
        const OrdinateShape after = ShapeOf(*d);
        ASSERT_EQ(after.textHeights.size(), before.textHeights.size()) << what;
        for (size_t i = 0; i < after.textHeights.size(); ++i) {
            EXPECT_NEAR(after.textHeights[i], 2 * before.textHeights[i], 1e-9) << what << ": text " << i;
            EXPECT_NEAR(PointDistance(after.textPoints[i], 2 * before.textPoints[i]), 0, 1e-9) << what;
        }
        EXPECT_NEAR(after.fontHeight, 2 * before.fontHeight, 1e-9) << what;
        UnlinkPair(&origin, d);
    }
}

} // namespace
