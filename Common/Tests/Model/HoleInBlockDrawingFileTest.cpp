// The drawing of the hole-page scenario of the acceptance suite: a 40 x 40 x 30 mm block with a plain hole of
// diameter 10 mm and depth 20 mm in the middle of its top, made as the hole command makes one (the block its
// parent, consumed), saved as a native drawing file and read back with the hole rebuilt.
// The boss-page scenario's drawing holds a boss in its place. MORVELTA_UPDATE_FIXTURES=1 writes the shipped
// copies in Common/Tests/Data/Solids anew.
#include "ConeDrawingFile.h"

#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisId.h"
#include "AcisGEI/AcisPick.h"
#include "FixtureDrawing.h"
#include "Foundation/SafeMath.h"
#include "Foundation/String.h"
#include "Model/EntityLink.h"
#include "Solids/FeatureSolids.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidPrimitives.h"

#include "Kernel/Api.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr double kBlockMm = 1 / 25.4;

// The id of the block's top: the face whose vertices all lie highest; -1 when none.
int32_t BlockTopFaceId(SolidEntity* block) {
    ENTITY_LIST faces;
    api_get_faces(AcisGetEntity(block), faces);
    int32_t found = -1;
    double highest = -1e300;
    for (int i = 0; i < faces.count(); ++i) {
        ENTITY_LIST vertices;
        api_get_vertices(faces[i], vertices);
        double low = 1e300, high = -1e300;
        for (int k = 0; k < vertices.count(); ++k) {
            const double z = static_cast<VERTEX*>(vertices[k])->geometry()->coords().z();
            low = std::min(low, z);
            high = std::max(high, z);
        }
        if (vertices.count() > 0 && high - low < 1e-9 && high > highest) {
            highest = high;
            found = AcisGetId(faces[i]);
        }
    }
    return found;
}

class HoleInBlockDrawingFile : public ConeDrawingFileTest {
protected:
    HoleInBlockDrawingFile() : ConeDrawingFileTest("holeblockfile") {}
};

TEST_F(HoleInBlockDrawingFile, APlainHoleInABlocksTopReadsBackWithItsVolume) {
    const fs::path path = folder / "HoleInBlock.mvu";
    const double holed = (40 * 40 * 30 - kPi * 5 * 5 * 20) * std::pow(kBlockMm, 3);
    {
        FixtureDrawing source;
        String layerName(u"Solids");
        const uint16_t layer = source.layers.CreateLayer(&layerName, kRootLayer, false);
        source.layers.SetWorkLayer(layer);
        ASSERT_EQ(AcisStartModeller(), 1);
        auto* block = new BlockSolid(Vec3{0, 0, 0}, Vec3{0, 0, 30 * kBlockMm}, 40 * kBlockMm, 40 * kBlockMm);
        ASSERT_GT(block->Regenerate(), 0);
        block->SetLayer(layer);
        auto* hole = new HoleSolid(212, 0);
        hole->SetHoleDiameter(10 * kBlockMm, false);
        hole->SetHoleDepth(20 * kBlockMm, false);
        hole->paramValues[5] = hole->paramValues[6] = 1000.5;
        hole->refId1 = BlockTopFaceId(block);
        ASSERT_NE(hole->refId1, -1);
        Vec3 at, normal;
        ASSERT_TRUE(AcisEvalEntityFace(block, hole->refId1, 1000.5, 1000.5, at, normal));
        hole->SetPoints(&at, 1);
        hole->attributes.lineAttributes.SetColor(RgbColor{200, 60, 40});
        hole->SetLayer(layer);
        source.drawing.list.AddEntity(block);
        ASSERT_TRUE(CreateLink(block, hole, 55, 0, kLinkOwned));
        block->attributes.ownerState = 1;
        source.drawing.list.AddEntity(hole);
        ASSERT_GT(hole->Regenerate(), 0);
        ASSERT_NEAR(SolidBodyVolume(hole), holed, 1e-6);
        ASSERT_TRUE(source.Write(path));
        AcisStopModeller();
    }
    {
        FixtureDrawing copy;
        ASSERT_EQ(AcisStartModeller(), 1);
        ASSERT_TRUE(copy.Read(path));
        auto* hole = dynamic_cast<SolidEntity*>(copy.At(1));
        ASSERT_NE(hole, nullptr);
        EXPECT_EQ(hole->attributes.subtype, 212);
        EXPECT_NEAR(SolidBodyVolume(hole), holed, 1e-6);
        ASSERT_GT(hole->Regenerate(), 0);
        EXPECT_NEAR(SolidBodyVolume(hole), holed, 1e-6);
        AcisStopModeller();
    }
    UpdateShippedFixture(path, fs::path(MORVELTA_TEST_DATA) / "Solids" / "HoleInBlock.mvu");
}

// The drawing of the boss-page scenario: the same block with a boss of diameter 10 mm and height 20 mm
// standing in the middle of its top, made as the boss command makes one.
TEST_F(HoleInBlockDrawingFile, ABossOnABlocksTopReadsBackWithItsVolume) {
    const fs::path path = folder / "BossOnBlock.mvu";
    const double bossed = (40 * 40 * 30 + kPi * 5 * 5 * 20) * std::pow(kBlockMm, 3);
    {
        FixtureDrawing source;
        String layerName(u"Solids");
        const uint16_t layer = source.layers.CreateLayer(&layerName, kRootLayer, false);
        source.layers.SetWorkLayer(layer);
        ASSERT_EQ(AcisStartModeller(), 1);
        auto* block = new BlockSolid(Vec3{0, 0, 0}, Vec3{0, 0, 30 * kBlockMm}, 40 * kBlockMm, 40 * kBlockMm);
        ASSERT_GT(block->Regenerate(), 0);
        block->SetLayer(layer);
        auto* boss = new SolidEntity;
        boss->attributes.subtype = 215;
        boss->paramValues[0] = 5 * kBlockMm;
        boss->paramValues[1] = 20 * kBlockMm;
        boss->paramValues[5] = boss->paramValues[6] = 1000.5;
        boss->refId1 = BlockTopFaceId(block);
        ASSERT_NE(boss->refId1, -1);
        Vec3 at, normal;
        ASSERT_TRUE(AcisEvalEntityFace(block, boss->refId1, 1000.5, 1000.5, at, normal));
        boss->SetPoints(&at, 1);
        boss->attributes.lineAttributes.SetColor(RgbColor{200, 60, 40});
        boss->SetLayer(layer);
        source.drawing.list.AddEntity(block);
        ASSERT_TRUE(CreateLink(block, boss, 57, 0, kLinkOwned));
        block->attributes.ownerState = 1;
        source.drawing.list.AddEntity(boss);
        ASSERT_GT(boss->Regenerate(), 0);
        ASSERT_NEAR(SolidBodyVolume(boss), bossed, 1e-6);
        ASSERT_TRUE(source.Write(path));
        AcisStopModeller();
    }
    {
        FixtureDrawing copy;
        ASSERT_EQ(AcisStartModeller(), 1);
        ASSERT_TRUE(copy.Read(path));
        auto* boss = dynamic_cast<SolidEntity*>(copy.At(1));
        ASSERT_NE(boss, nullptr);
        EXPECT_EQ(boss->attributes.subtype, 215);
        ASSERT_GT(boss->Regenerate(), 0);
        EXPECT_NEAR(SolidBodyVolume(boss), bossed, 1e-6);
        AcisStopModeller();
    }
    UpdateShippedFixture(path, fs::path(MORVELTA_TEST_DATA) / "Solids" / "BossOnBlock.mvu");
}

} // namespace
