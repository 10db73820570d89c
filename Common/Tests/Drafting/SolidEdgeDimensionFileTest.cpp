// A dimension that measures a solid's edge, saved with the solid and opened again with no view current:
// it still measures that edge, though the solid leaves its edge curves for their first use.
#include "AcisGEI/AcisGei.h"
#include "Curves/CurveEntity.h"
#include "Drafting/DimensionCommands.h"
#include "Drafting/DimensionEntity.h"
#include "EntityFileSupport.h"
#include "Solids/SolidEntity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

class SolidEdgeDimensionFileTest : public EntityFileFixture {
protected:
    void SetUp() override {
        EntityFileFixture::SetUp();
        ASSERT_EQ(AcisStartModeller(), 1);
    }
    void TearDown() override {
        drawing.Clear(true);
        AcisStopModeller();
        DeleteKernelDeltaState();
        gPickedEntity1 = gPickedEntity2 = gMeasuredEntity1 = gMeasuredEntity2 = nullptr;
        EntityFileFixture::TearDown();
    }
};

// A 4 x 2 x 1 block standing on the origin, regenerated and added to the drawing.
SolidEntity* AddBlock(EntityList& drawing) {
    auto* block = new SolidEntity;
    block->attributes.subtype = 120;
    const Vec3 base{0, 0, 0};
    block->SetPoints(&base, 1);
    block->paramValues[0] = 4;
    block->paramValues[1] = 2;
    block->paramValues[2] = 1;
    block->xAxis = Vec3{1, 0, 0};
    block->yAxis = Vec3{0, 1, 0};
    EXPECT_GT(block->Regenerate(), 0);
    drawing.AddEntity(block);
    return block;
}

} // namespace

TEST_F(SolidEdgeDimensionFileTest, AnEdgeDimensionOpenedWithoutAViewMeasuresTheEdgeAsBeforeSaving) {
    SolidEntity* block = AddBlock(drawing);
    block->RegenGeometry(1, 0, 0);
    // The edge along x on the block's top side, picked as the dimension command picks it.
    const Vec3 onEdge{0.5, -1, 1};
    DrawingEntity* edge = FindEdgeCurveAt(block, onEdge);
    ASSERT_NE(edge, nullptr);
    ASSERT_GT(static_cast<CurveEntity*>(edge)->edgeId, 0);
    Vec3 ends[3];
    static_cast<CurveEntity*>(edge)->Evaluate(0, 0, &ends[0], nullptr);
    static_cast<CurveEntity*>(edge)->Evaluate(0, 1, &ends[1], nullptr);
    ends[2] = Vec3{0, -3, 1};
    gPickedEntity1 = block;
    gMeasuredEntity1 = edge;
    gPickPoint1 = onEdge;
    DimensionEntity* made = CreateLinearDimension(kDimParallel, false, ends, 3, 0);
    ASSERT_NE(made, nullptr);
    made->Regenerate();
    const std::vector<Vec3> measured(made->points, made->points + 2);
    const double value = made->GetMeasurement();
    ASSERT_NEAR(value, 4, 1e-9);

    const struct {
        const char* name;
        int type;
    } rows[] = {{"binary", kFileBinaryDrawing}, {"text", kFileTextDrawing}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        gCurrentView = &view;
        ASSERT_TRUE(SaveDrawing(row.type));
        gCurrentView = nullptr;
        ASSERT_TRUE(OpenDrawing(row.type));
        const std::vector<DrawingEntity*> dimensions = OfKind(kDimensionKind);
        ASSERT_EQ(dimensions.size(), 1u);
        auto* opened = static_cast<DimensionEntity*>(dimensions[0]);
        // As opened, then at its first regeneration from the solid's edge, still with no view current.
        for (const char* moment : {"opened", "regenerated"}) {
            SCOPED_TRACE(moment);
            if (moment[0] == 'r') {
                ASSERT_GT(opened->Regenerate(), 0);
            }
            ASSERT_GE(opened->pointCount, 2);
            for (int i = 0; i < 2; ++i) {
                EXPECT_NEAR(opened->points[i].x, measured[i].x, 1e-9) << "point " << i;
                EXPECT_NEAR(opened->points[i].y, measured[i].y, 1e-9) << "point " << i;
                EXPECT_NEAR(opened->points[i].z, measured[i].z, 1e-9) << "point " << i;
            }
            EXPECT_NEAR(opened->GetMeasurement(), value, 1e-9);
        }
    }
}
