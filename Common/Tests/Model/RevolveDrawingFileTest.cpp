// The drawing of the revolve scenario of the acceptance suite: a circle revolved about a line into a
// torus, and the same circle swept along a line, as the revolve and sweep commands make them (the circle
// and the line their inputs), saved as a native drawing file and read back with both rebuilt.
// MORVELTA_UPDATE_FIXTURES=1 writes the shipped copy in Common/Tests/Data/Solids anew.
#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisChecks.h"
#include "AcisGEI/AcisGei.h"
#include "AcisGEI/AcisId.h"
#include "ConeDrawingFile.h"
#include "Curves/CircleEntity.h"
#include "Curves/LineEntity.h"
#include "FixtureDrawing.h"
#include "Foundation/SafeMath.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Model/EntityLink.h"
#include "Model/EntityList.h"
#include "Platform/SysFolders.h"
#include "Solids/SolidEntity.h"

#include "Kernel/Api.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

int CountEntities(const EntityList& list) {
    int n = 0;
    for (const EntityListNode* node = list.NextNodeAfter(nullptr); node; node = list.NextNode(node))
        ++n;
    return n;
}

class RevolveDrawingFile : public ::testing::Test {
protected:
    void SetUp() override {
        SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES).c_str());
        ASSERT_TRUE(LoadStringTable());
        folder = fs::temp_directory_path() / ("revolvefile-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override {
        fs::remove_all(folder);
        UnloadStringTable();
        SYS_OverrideBaseFolder(0, nullptr);
    }
    fs::path folder;
};

TEST_F(RevolveDrawingFile, ATorusAndAPathSweepReadBackWithTheirVolumesAndIds) {
    // A circle of radius 0.5 about (2, 0, 0) in the x-z plane, revolved about the z axis: a torus of
    // volume 2 pi^2 R r^2; and a circle of radius 0.5 swept 4 along a line: a cylinder.
    const double torus = 2 * kPi * kPi * 2 * 0.25;
    const double cylinder = kPi * 0.25 * 4;
    const fs::path path = folder / "RevolvedTorus.mvu";
    int count = 0;
    {
        FixtureDrawing source;
        String layerName(u"Solids");
        const uint16_t layer = source.layers.CreateLayer(&layerName, kRootLayer, false);
        source.layers.SetWorkLayer(layer);
        ASSERT_EQ(AcisStartModeller(), 1);
        auto* circle = new CircleEntity(Vec3{2, 0, 0}, 0.5, Vec3{0, 1, 0});
        auto* axis = new LineEntity(Vec3{0, 0, -1}, Vec3{0, 0, 1});
        auto* revolve = new SolidEntity;
        revolve->attributes.subtype = 1;
        revolve->attributes.lineAttributes.SetColor(RgbColor{200, 60, 40});
        revolve->paramValues[0] = 360;
        auto* pathCircle = new CircleEntity(Vec3{-6, 0, 0}, 0.5, Vec3{0, 0, 1});
        auto* pathLine = new LineEntity(Vec3{-6, 4, 0}, Vec3{-6, 4, 4});
        auto* sweep = new SolidEntity;
        sweep->attributes.subtype = 3;
        sweep->attributes.lineAttributes.SetColor(RgbColor{200, 200, 40});
        for (DrawingEntity* e : std::vector<DrawingEntity*>{circle, axis, pathCircle, pathLine}) {
            e->SetLayer(layer);
            e->attributes.ownerState = 1;
            source.drawing.list.AddEntity(e);
        }
        ASSERT_TRUE(CreateLink(circle, revolve, 32, 0, 0));
        ASSERT_TRUE(CreateLink(axis, revolve, 32, 0, 0));
        ASSERT_TRUE(CreateLink(pathCircle, sweep, 30, 0, 0));
        ASSERT_TRUE(CreateLink(pathLine, sweep, 30, 0, 0));
        for (SolidEntity* s : {revolve, sweep}) {
            s->SetLayer(layer);
            source.drawing.list.AddEntity(s);
            ASSERT_GT(s->Regenerate(), 0) << s->attributes.subtype;
        }
        EXPECT_NEAR(SolidBodyVolume(revolve), torus, 1e-3);
        EXPECT_NEAR(SolidBodyVolume(sweep), cylinder, 1e-3);
        // The axis is stored on the revolve as its point and unit direction.
        ASSERT_EQ(revolve->pointCount, 2);
        EXPECT_NEAR(revolve->points[1].z, 1, 1e-12);
        // The profile copies placed at the path's start never reach the drawing.
        count = CountEntities(source.drawing.list);
        EXPECT_EQ(count, 6);
        ASSERT_TRUE(source.Write(path));
        AcisStopModeller();
    }
    {
        FixtureDrawing copy;
        ASSERT_EQ(AcisStartModeller(), 1);
        ASSERT_TRUE(copy.Read(path));
        EXPECT_EQ(CountEntities(copy.drawing.list), count);
        for (int i : {4, 5}) {
            auto* solid = dynamic_cast<SolidEntity*>(copy.At(i));
            ASSERT_NE(solid, nullptr);
            const double volume = SolidBodyVolume(solid);
            EXPECT_NEAR(volume, solid->attributes.subtype == 1 ? torus : cylinder, 1e-3);
            const std::vector<int32_t> ids = SolidFaceIds(solid);
            ASSERT_GT(solid->Regenerate(), 0);
            EXPECT_NEAR(SolidBodyVolume(solid), volume, 1e-6);
            EXPECT_EQ(SolidFaceIds(solid), ids);
        }
        EXPECT_EQ(CountEntities(copy.drawing.list), count);
        AcisStopModeller();
    }
    UpdateShippedFixture(path, fs::path(MORVELTA_TEST_DATA) / "Solids" / "RevolvedTorus.mvu");
}

} // namespace
