// The drawings of the acceptance suite's Object Info scenarios for feature values: an ellipsoid of
// semi-axes 1, 2 and 3 inches about the origin, a pipe of outer diameter 10 and inner diameter 8 along a
// 10-inch line, and a 10-inch block with a circle of radius 2 cut 4 deep into the middle of its top, each
// saved as a native drawing file and read back rebuilt to the volume it was made with.
// MORVELTA_UPDATE_FIXTURES=1 writes the shipped copies in Common/Tests/Data/Solids anew.
#include "ConeDrawingFile.h"

#include "AcisGEI/AcisGei.h"
#include "Curves/CircleEntity.h"
#include "Curves/LineEntity.h"
#include "FixtureDrawing.h"
#include "Foundation/SafeMath.h"
#include "Foundation/String.h"
#include "Foundation/Vec3.h"
#include "Model/EntityLink.h"
#include "Solids/SolidEntity.h"
#include "Solids/SolidPrimitives.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {

const RgbColor kPageSolidRed{200, 60, 40};

class FeaturePageDrawings : public ConeDrawingFileTest {
protected:
    FeaturePageDrawings() : ConeDrawingFileTest("featurepagefiles") {}

    // Writes the drawing `make` fills (on a layer of solids) as the file, reads it back and expects the
    // solid of the subtype with the volume, before and after a rebuild (within 1e-5: the kernel measures a
    // curved body's volume to about a millionth of its size).
    void WriteAndReadBack(const std::string& name, int subtype, double volume,
                          const std::function<SolidEntity*(FixtureDrawing&, uint16_t layer)>& make) {
        const fs::path path = folder / name;
        {
            FixtureDrawing source;
            String layerName(u"Solids");
            const uint16_t layer = source.layers.CreateLayer(&layerName, kRootLayer, false);
            source.layers.SetWorkLayer(layer);
            ASSERT_EQ(AcisStartModeller(), 1);
            SolidEntity* solid = make(source, layer);
            ASSERT_NE(solid, nullptr);
            ASSERT_NEAR(SolidBodyVolume(solid), volume, 1e-5);
            ASSERT_TRUE(source.Write(path));
            AcisStopModeller();
        }
        FixtureDrawing copy;
        ASSERT_EQ(AcisStartModeller(), 1);
        ASSERT_TRUE(copy.Read(path));
        SolidEntity* solid = nullptr;
        for (int i = 0; copy.At(i) && !solid; ++i)
            if (auto* s = dynamic_cast<SolidEntity*>(copy.At(i)); s && s->attributes.subtype == subtype)
                solid = s;
        ASSERT_NE(solid, nullptr);
        EXPECT_NEAR(SolidBodyVolume(solid), volume, 1e-5);
        ASSERT_GT(solid->Regenerate(), 0);
        EXPECT_NEAR(SolidBodyVolume(solid), volume, 1e-5);
        AcisStopModeller();
        UpdateShippedFixture(path, fs::path(MORVELTA_TEST_DATA) / "Solids" / name);
    }
};

TEST_F(FeaturePageDrawings, AnEllipsoidReadsBackWithItsSemiAxes) {
    WriteAndReadBack("EllipsoidAxes.mvu", 163, 4 * kPi * 1 * 2 * 3 / 3,
                     [](FixtureDrawing& source, uint16_t layer) {
                         auto* ellipsoid = new EllipsoidSolid(Vec3{0, 0, 0}, 1, 2, 3);
                         EXPECT_EQ(ellipsoid->attributes.subtype, 163);
                         ellipsoid->SetLayer(layer);
                         ellipsoid->attributes.lineAttributes.SetColor(kPageSolidRed);
                         source.drawing.list.AddEntity(ellipsoid);
                         EXPECT_GT(ellipsoid->Regenerate(), 0);
                         return ellipsoid;
                     });
}

TEST_F(FeaturePageDrawings, APipeAlongALineReadsBackWithItsWall) {
    WriteAndReadBack("PipeOnLine.mvu", 217, kPi * (25 - 16) * 10, [](FixtureDrawing& source, uint16_t layer) {
        // The path is used up by the pipe, as the pipe command leaves it.
        LineEntity* path = source.AddLine({Vec3{-5, 0, 0}, Vec3{5, 0, 0}}, RgbColor{0, 0, 0}, layer);
        path->attributes.ownerState = kOwnerConsumed;
        auto* pipe = new SolidEntity;
        pipe->attributes.subtype = 217;
        pipe->paramValues[0] = 5;
        pipe->paramValues[1] = 4;
        pipe->SetLayer(layer);
        pipe->attributes.lineAttributes.SetColor(kPageSolidRed);
        EXPECT_TRUE(CreateLink(path, pipe, 58, 0, 0));
        source.drawing.list.AddEntity(pipe);
        EXPECT_GT(pipe->Regenerate(), 0);
        return pipe;
    });
}

TEST_F(FeaturePageDrawings, ACircleCutIntoABlocksTopReadsBackWithItsHole) {
    WriteAndReadBack("CutInBlock.mvu", 218, 1000 - kPi * 4 * 4, [](FixtureDrawing& source, uint16_t layer) {
        // The block and the profile are used up by the cut, as the cut-out command leaves them.
        auto* block = new BlockSolid(Vec3{0, 0, 0}, Vec3{0, 0, 10}, 10, 10);
        EXPECT_GT(block->Regenerate(), 0);
        block->SetLayer(layer);
        auto* profile = new CircleEntity(Vec3{0, 0, 10}, 2, Vec3{0, 0, -1});
        profile->SetLayer(layer);
        auto* cut = new SolidEntity;
        cut->attributes.subtype = 218;
        // First use: along the profile's normal (down into the block), 4 deep, without a draft.
        cut->optionWords[0] = 1;
        cut->paramValues[0] = 4;
        cut->SetLayer(layer);
        cut->attributes.lineAttributes.SetColor(kPageSolidRed);
        source.drawing.list.AddEntity(block);
        source.drawing.list.AddEntity(profile);
        EXPECT_TRUE(CreateLink(block, cut, 59, 0, 0));
        EXPECT_TRUE(CreateLink(profile, cut, 59, 0, 0));
        block->attributes.ownerState = 1;
        profile->attributes.ownerState = 1;
        source.drawing.list.AddEntity(cut);
        EXPECT_GT(cut->Regenerate(), 0);
        return cut;
    });
}

} // namespace
