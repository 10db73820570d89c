// A pipe surface of radius 1 about a 3 inch line along -y, saved as a native drawing file and read back:
// it rebuilds from its line, and a doubled radius doubles its area. It is the drawing of the acceptance
// suite's pipe-diameter scenario; MORVELTA_UPDATE_FIXTURES=1 writes the shipped copy in
// Common/Tests/Data/Solids anew.
#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisGei.h"
#include "ConeDrawingFile.h"
#include "Curves/LineEntity.h"
#include "FixtureDrawing.h"
#include "Foundation/SafeMath.h"
#include "Foundation/String.h"
#include "Model/EntityLink.h"
#include "Solids/SurfaceEntity.h"

#include "Kernel/Api.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

double PipeSheetArea(DrawingEntity* entity) {
    double area = 0, accuracy = 0;
    ENTITY* body = AcisGetEntity(entity);
    if (!body || !api_ent_area(body, 0.001, area, accuracy).ok())
        return 0;
    return area;
}

class PipeSurfaceDrawingFile : public ConeDrawingFileTest {
protected:
    PipeSurfaceDrawingFile() : ConeDrawingFileTest("pipesurfacefile") {}
};

TEST_F(PipeSurfaceDrawingFile, APipeReadsBackAndADoubledRadiusDoublesItsArea) {
    const fs::path path = folder / "PipeSurface.mvu";
    {
        FixtureDrawing source;
        String layerName(u"Surfaces");
        const uint16_t layer = source.layers.CreateLayer(&layerName, kRootLayer, false);
        source.layers.SetWorkLayer(layer);
        ASSERT_EQ(AcisStartModeller(), 1);
        auto* path3 = new LineEntity(Vec3{0, 0, 0}, Vec3{0, -3, 0});
        path3->SetLayer(layer);
        source.drawing.list.AddEntity(path3);
        auto* pipe = new SurfaceEntity;
        pipe->attributes.subtype = 20;
        pipe->paramValues[0] = 1;
        pipe->attributes.lineAttributes.SetColor(RgbColor{200, 60, 40});
        pipe->SetLayer(layer);
        source.drawing.list.AddEntity(pipe);
        ASSERT_TRUE(CreateLink(path3, pipe, 44, 0, kLinkDependent));
        ASSERT_EQ(pipe->Regenerate(), 1);
        ASSERT_NEAR(PipeSheetArea(pipe), 2 * kPi * 3, 0.05);
        ASSERT_TRUE(source.Write(path));
        AcisStopModeller();
    }
    FixtureDrawing copy;
    ASSERT_EQ(AcisStartModeller(), 1);
    ASSERT_TRUE(copy.Read(path));
    auto* pipe = dynamic_cast<SurfaceEntity*>(copy.At(1));
    ASSERT_NE(pipe, nullptr);
    EXPECT_EQ(pipe->attributes.subtype, 20);
    ASSERT_EQ(pipe->Regenerate(), 1);
    EXPECT_NEAR(PipeSheetArea(pipe), 2 * kPi * 3, 0.05);
    pipe->paramValues[0] = 2;
    ASSERT_EQ(pipe->Regenerate(), 1);
    EXPECT_NEAR(PipeSheetArea(pipe), 2 * kPi * 6, 0.05);
    AcisStopModeller();
    UpdateShippedFixture(path, fs::path(MORVELTA_TEST_DATA) / "Solids" / "PipeSurface.mvu");
}

} // namespace
