// The drawing of the cover-flattening scenario of the acceptance suite: four lines round the square
// [0, 3] x [0, 3] in z = 0 and the green tangent cover over them (flattening 0.65), saved as a native
// drawing file with its facets, read back with its body and its flattening, and rebuilt from its lines.
// MORVELTA_UPDATE_FIXTURES=1 writes the shipped copy in Common/Tests/Data/Solids anew.
#include "AcisGEI/AcisGei.h"
#include "ConeDrawingFile.h"
#include "Curves/LineEntity.h"
#include "FixtureDrawing.h"
#include "Foundation/String.h"
#include "Model/EntityLink.h"
#include "Solids/SurfaceEntity.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr int kTangentCover = 63;
constexpr int kCoverLink = 43;

class CoverSurfaceDrawingFile : public ConeDrawingFileTest {
protected:
    CoverSurfaceDrawingFile() : ConeDrawingFileTest("coversurfacefile") {}
};

TEST_F(CoverSurfaceDrawingFile, ATangentCoverReadsBackWithItsFlatteningAndRebuildsFromItsLines) {
    const fs::path path = folder / "CoverSurface.mvu";
    {
        FixtureDrawing source;
        String layerName(u"Surfaces");
        const uint16_t layer = source.layers.CreateLayer(&layerName, kRootLayer, false);
        source.layers.SetWorkLayer(layer);
        ASSERT_EQ(AcisStartModeller(), 1);
        auto* cover = new SurfaceEntity;
        cover->attributes.subtype = kTangentCover;
        cover->attributes.lineAttributes.SetColor(RgbColor{0, 160, 0});
        cover->SetLayer(layer);
        // As the tangent-cover command leaves them: its flattening, span count and tolerance.
        cover->paramValues[0] = 0.65;
        cover->paramValues[5] = 10.0;
        cover->paramValues[6] = 0.2;
        const Vec3 corners[4] = {{0, 0, 0}, {3, 0, 0}, {3, 3, 0}, {0, 3, 0}};
        for (int i = 0; i < 4; ++i) {
            auto* side = new LineEntity(corners[i], corners[(i + 1) % 4]);
            side->SetLayer(layer);
            source.drawing.list.AddEntity(side);
            ASSERT_TRUE(CreateLink(side, cover, kCoverLink, 0, 1));
        }
        source.drawing.list.AddEntity(cover);
        ASSERT_EQ(cover->Regenerate(), 1);
        EXPECT_NEAR(BodyArea(cover), 9, 1e-3);
        ASSERT_TRUE(cover->Facet());
        ASSERT_TRUE(source.Write(path));
        AcisStopModeller();
    }
    {
        FixtureDrawing copy;
        ASSERT_EQ(AcisStartModeller(), 1);
        ASSERT_TRUE(copy.Read(path));
        auto* cover = dynamic_cast<SurfaceEntity*>(copy.At(4));
        ASSERT_NE(cover, nullptr);
        EXPECT_EQ(cover->attributes.subtype, kTangentCover);
        EXPECT_EQ(cover->paramValues[0], 0.65);
        EXPECT_NEAR(BodyArea(cover), 9, 1e-3);
        cover->paramValues[0] = 0.3;
        ASSERT_EQ(cover->Regenerate(), 1) << "a cover rebuilds from its lines with another flattening";
        EXPECT_NEAR(BodyArea(cover), 9, 1e-3);
        AcisStopModeller();
    }
    UpdateShippedFixture(path, fs::path(MORVELTA_TEST_DATA) / "Solids" / "CoverSurface.mvu");
}

} // namespace
