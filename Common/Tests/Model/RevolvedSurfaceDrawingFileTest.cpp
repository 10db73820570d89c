// The drawing of the revolved-surface scenario of the acceptance suite: a line 1 from the x axis, the x
// axis as a line, and the green surface of the line revolved once about the axis (a tube 2 long of radius
// 1, without ends), saved without its body so that opening the drawing rebuilds it from its inputs.
// MORVELTA_UPDATE_FIXTURES=1 writes the shipped copy in Common/Tests/Data/Solids anew.
#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisChecks.h"
#include "AcisGEI/AcisGei.h"
#include "ConeDrawingFile.h"
#include "Curves/LineEntity.h"
#include "FixtureDrawing.h"
#include "Foundation/SafeMath.h"
#include "Foundation/String.h"
#include "Model/EntityLink.h"
#include "Solids/SurfaceEntity.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

double Area(DrawingEntity* entity) {
    double area = 0;
    return AcisGetEntityArea(entity, &area) ? area : 0;
}

class RevolvedSurfaceDrawingFile : public ConeDrawingFileTest {
protected:
    RevolvedSurfaceDrawingFile() : ConeDrawingFileTest("revolvedsurfacefile") {}
};

TEST_F(RevolvedSurfaceDrawingFile, ARevolvedSurfaceSavedWithoutItsBodyRebuildsFromItsLinesWhenRead) {
    const fs::path path = folder / "RevolvedSurface.mvu";
    {
        FixtureDrawing source;
        String layerName(u"Surfaces");
        const uint16_t layer = source.layers.CreateLayer(&layerName, kRootLayer, false);
        source.layers.SetWorkLayer(layer);
        ASSERT_EQ(AcisStartModeller(), 1);
        auto* profile = new LineEntity(Vec3{0, 1, 0}, Vec3{2, 1, 0});
        auto* axis = new LineEntity(Vec3{0, 0, 0}, Vec3{1, 0, 0});
        auto* surface = new SurfaceEntity;
        surface->attributes.subtype = 24;
        surface->paramValues[0] = 360;
        surface->attributes.lineAttributes.SetColor(RgbColor{0, 160, 0});
        for (DrawingEntity* entity :
             {static_cast<DrawingEntity*>(profile), static_cast<DrawingEntity*>(axis)}) {
            entity->SetLayer(layer);
            source.drawing.list.AddEntity(entity);
            ASSERT_TRUE(CreateLink(entity, surface, 20, 0, 0));
        }
        surface->SetLayer(layer);
        source.drawing.list.AddEntity(surface);
        ASSERT_EQ(surface->Regenerate(), 1);
        EXPECT_NEAR(Area(surface), 4 * kPi, 0.01);
        // Only its inputs go into the file.
        AcisDeleteBody(surface);
        surface->FreeFacets();
        ASSERT_TRUE(source.Write(path));
        AcisStopModeller();
    }
    {
        FixtureDrawing copy;
        ASSERT_EQ(AcisStartModeller(), 1);
        ASSERT_TRUE(copy.Read(path));
        auto* surface = dynamic_cast<SurfaceEntity*>(copy.At(2));
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(surface->attributes.subtype, 24);
        EXPECT_EQ(surface->bodyState, kSurfaceBodyNormal) << "not lost: it is to be rebuilt";
        ASSERT_NE(surface->body, nullptr) << "the reader's display data rebuilt it from its lines";
        EXPECT_NEAR(Area(surface), 4 * kPi, 0.01);
        ASSERT_EQ(surface->Regenerate(), 1);
        EXPECT_NEAR(Area(surface), 4 * kPi, 0.01);
        AcisStopModeller();
    }
    UpdateShippedFixture(path, fs::path(MORVELTA_TEST_DATA) / "Solids" / "RevolvedSurface.mvu");
}

} // namespace
