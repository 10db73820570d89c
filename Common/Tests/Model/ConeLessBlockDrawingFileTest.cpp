// The drawing of the cone-less-block scenario of the acceptance suite: a cone as the cone command makes one,
// a block over its base, and the solid of what the cone has beyond the block (both inputs consumed), saved
// as a native drawing file and read back with the solid rebuilt; a taller cone lengthens it. With
// MORVELTA_UPDATE_FIXTURES=1 the shipped copy in Common/Tests/Data/Solids is written anew.
#include "AcisGEI/AcisBody.h"
#include "AcisGEI/AcisChecks.h"
#include "AcisGEI/AcisGei.h"
#include "FixtureDrawing.h"
#include "Foundation/String.h"
#include "Foundation/StringTable.h"
#include "Model/EntityLink.h"
#include "Platform/SysFolders.h"
#include "Solids/SolidEntity.h"

#include "Kernel/Api.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr double kPi = 3.14159265358979323846;

// A cone as the cone command makes one, lying along -y from the origin: base radius 2, pointed.
SolidEntity* Cone(double height) {
    auto* cone = new SolidEntity;
    cone->attributes.subtype = 160;
    const Vec3 base{0, 0, 0};
    cone->SetPoints(&base, 1);
    cone->paramValues[0] = 2;
    cone->paramValues[1] = 1;
    cone->paramValues[2] = 0;
    cone->paramValues[3] = height;
    cone->xAxis = Vec3{1, 0, 0};
    cone->yAxis = Vec3{0, 0, 1};
    EXPECT_GT(cone->Regenerate(), 0);
    return cone;
}

// A 6 x 6 x 6 block over the cone's base: y from -1 to 5, x and z from -3 to 3.
SolidEntity* Block() {
    auto* block = new SolidEntity;
    block->attributes.subtype = 120;
    const Vec3 base{0, 2, -3};
    block->SetPoints(&base, 1);
    block->paramValues[0] = 6;
    block->paramValues[1] = 6;
    block->paramValues[2] = 6;
    block->xAxis = Vec3{1, 0, 0};
    block->yAxis = Vec3{0, 1, 0};
    EXPECT_GT(block->Regenerate(), 0);
    return block;
}

// What is left of the cone of the height beyond y = -1: the cone's tip, 1 shorter.
double TipVolume(double height) {
    const double r = 2 * (height - 1) / height;
    return kPi * r * r * (height - 1) / 3;
}

double Volume(DrawingEntity* solid) {
    double volume = 0;
    AcisGetBodyVolume(static_cast<BODY*>(AcisGetEntity(solid)), &volume);
    return volume;
}

TEST(ConeLessBlockDrawingFile, TheConeBeyondTheBlockReadsBackAndFollowsTheCone) {
    SYS_OverrideBaseFolder(0, std::u16string(u"" MORVELTA_RESOURCES).c_str());
    ASSERT_TRUE(LoadStringTable());
    const fs::path folder = fs::temp_directory_path() / ("conelessblock-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path path = folder / "ConeLessBlock.mvu";
    {
        FixtureDrawing source;
        String layerName(u"Solids");
        const uint16_t layer = source.layers.CreateLayer(&layerName, kRootLayer, false);
        source.layers.SetWorkLayer(layer);
        ASSERT_EQ(AcisStartModeller(), 1);
        SolidEntity* cone = Cone(3);
        SolidEntity* block = Block();
        auto* rest = new SolidEntity;
        rest->attributes.subtype = 246;
        rest->attributes.lineAttributes.SetColor(RgbColor{200, 60, 40});
        rest->SetLayer(layer);
        for (SolidEntity* input : {cone, block}) {
            input->SetLayer(layer);
            source.drawing.list.AddEntity(input);
            ASSERT_TRUE(CreateLink(input, rest, 120, 0, 0));
            input->attributes.ownerState = 1;
        }
        source.drawing.list.AddEntity(rest);
        ASSERT_GT(rest->Regenerate(), 0);
        EXPECT_NEAR(Volume(rest), TipVolume(3), 1e-3);
        ASSERT_TRUE(source.Write(path));
        AcisStopModeller();
    }
    {
        FixtureDrawing copy;
        ASSERT_EQ(AcisStartModeller(), 1);
        ASSERT_TRUE(copy.Read(path));
        auto* rest = dynamic_cast<SolidEntity*>(copy.At(2));
        ASSERT_NE(rest, nullptr);
        EXPECT_EQ(rest->attributes.subtype, 246);
        EXPECT_NEAR(Volume(rest), TipVolume(3), 1e-3);
        ASSERT_GT(rest->Regenerate(), 0);
        EXPECT_NEAR(Volume(rest), TipVolume(3), 1e-3);

        // Taller and back: the solid follows the cone.
        auto* cone = dynamic_cast<SolidEntity*>(copy.At(0));
        ASSERT_NE(cone, nullptr);
        cone->paramValues[3] = 5;
        ASSERT_GT(cone->Regenerate(), 0);
        ASSERT_GT(rest->Regenerate(), 0);
        EXPECT_NEAR(Volume(rest), TipVolume(5), 1e-3);
        cone->paramValues[3] = 3;
        ASSERT_GT(cone->Regenerate(), 0);
        ASSERT_GT(rest->Regenerate(), 0);
        EXPECT_NEAR(Volume(rest), TipVolume(3), 1e-3);
        AcisStopModeller();
    }
    UpdateShippedFixture(path, fs::path(MORVELTA_TEST_DATA) / "Solids" / "ConeLessBlock.mvu");
    fs::remove_all(folder);
    UnloadStringTable();
    SYS_OverrideBaseFolder(0, nullptr);
}

} // namespace
