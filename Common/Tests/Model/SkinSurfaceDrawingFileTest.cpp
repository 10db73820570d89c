// The drawing of the skin-surface scenario of the acceptance suite: two circles of radius 2, one behind
// the other along -y, and the green open skin surface through them (a tube with no ends), saved as a
// native drawing file with its facets and display curves, read back with its body, and rebuilt from its
// circles. MORVELTA_UPDATE_FIXTURES=1 writes the shipped copy in Common/Tests/Data/Solids anew.
#include "AcisGEI/AcisGei.h"
#include "ConeDrawingFile.h"
#include "Curves/CircleEntity.h"
#include "FixtureDrawing.h"
#include "Foundation/SafeMath.h"
#include "Foundation/String.h"
#include "Model/EntityLink.h"
#include "Solids/FaceList.h"
#include "Solids/SurfaceEntity.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

class SkinSurfaceDrawingFile : public ConeDrawingFileTest {
protected:
    SkinSurfaceDrawingFile() : ConeDrawingFileTest("skinsurfacefile") {}
};

TEST_F(SkinSurfaceDrawingFile, ASkinSurfaceReadsBackWithItsBodyAndFacetsAndRebuildsFromItsCircles) {
    const fs::path path = folder / "SkinSurface.mvu";
    int32_t facets = 0;
    {
        FixtureDrawing source;
        String layerName(u"Surfaces");
        const uint16_t layer = source.layers.CreateLayer(&layerName, kRootLayer, false);
        source.layers.SetWorkLayer(layer);
        ASSERT_EQ(AcisStartModeller(), 1);
        auto* skin = new SurfaceEntity;
        skin->attributes.subtype = 13;
        skin->attributes.lineAttributes.SetColor(RgbColor{0, 160, 0});
        skin->SetLayer(layer);
        for (int i = 0; i < 2; ++i) {
            auto* circle = new CircleEntity(Vec3{0, -3.0 * i, 0}, Vec3{0, 1, 0}, Vec3{1, 0, 0}, 2, 0, 360);
            circle->SetLayer(layer);
            source.drawing.list.AddEntity(circle);
            ASSERT_TRUE(CreateLink(circle, skin, 61, 0, 0));
        }
        source.drawing.list.AddEntity(skin);
        ASSERT_EQ(skin->Regenerate(), 1);
        EXPECT_NEAR(BodyArea(skin), 2 * kPi * 2 * 3, 0.05);
        ASSERT_TRUE(skin->Facet());
        int32_t points = 0, normals = 0;
        skin->faceList->CopyFacets(&points, &facets, &normals, nullptr, nullptr, nullptr);
        ASSERT_GT(facets, 0);
        ASSERT_TRUE(source.Write(path));
        AcisStopModeller();
    }
    {
        FixtureDrawing copy;
        ASSERT_EQ(AcisStartModeller(), 1);
        ASSERT_TRUE(copy.Read(path));
        auto* skin = dynamic_cast<SurfaceEntity*>(copy.At(2));
        ASSERT_NE(skin, nullptr);
        EXPECT_EQ(skin->attributes.subtype, 13);
        EXPECT_EQ(skin->bodyState, kSurfaceBodyNormal);
        EXPECT_NEAR(BodyArea(skin), 2 * kPi * 2 * 3, 0.05);
        int32_t points = 0, read = 0, normals = 0;
        skin->faceList->CopyFacets(&points, &read, &normals, nullptr, nullptr, nullptr);
        EXPECT_EQ(read, facets) << "the facets come with the record";
        DrawingEntity* circle = nullptr;
        ASSERT_TRUE(FindLinkedFrom(skin->links, 61, 2, &circle));
        static_cast<CircleEntity*>(circle)->data.radius = 1;
        ASSERT_EQ(skin->Regenerate(), 1);
        EXPECT_LT(BodyArea(skin), 2 * kPi * 2 * 3 - 1) << "the rebuild follows the smaller circle";
        AcisStopModeller();
    }
    UpdateShippedFixture(path, fs::path(MORVELTA_TEST_DATA) / "Solids" / "SkinSurface.mvu");
}

} // namespace
